/*
 * An edit is one entry in the map fEdits, shared by the item view and the values view, so a change
 * made through either shows at once in both and stands for the whole selection. Reads look in the
 * map first and fall back to the wrapped selection. The selected items stay untouched until
 * WriteTo replays the map.
 */
#include "scrivel/PendingSettings.h"

namespace scrivel {

std::optional<std::int32_t> PendingSettings::Item::GetAttribute(ClassID attributeClass) const {
    // An entry without a value also answers here: a setting left unset must not fall through to
    // the item's old value.
    if (const auto edited = fEdits.find(attributeClass); edited != fEdits.end()) return edited->second;
    return fItem ? fItem->GetAttribute(attributeClass) : std::nullopt;
}

void PendingSettings::Item::SetAttribute(ClassID attributeClass, std::int32_t value) { fEdits[attributeClass] = value; }

bool PendingSettings::Item::RemoveAttribute(ClassID attributeClass) {
    if (!fAllowsUnset) return false;
    fEdits[attributeClass] = std::nullopt;
    return true;
}

PendingSettings::Selection::Selection(ITextSelection& selection, Edits& edits)
    : fSelection(selection), fItem(edits, selection.AllowsUnset() != 0) {}

ITextAttributes* PendingSettings::Selection::GetItem(std::int32_t index) {
    const ITextAttributes* item = fSelection.GetItem(index);
    if (!item) return nullptr;
    // One view serves every index, so an item pointer from an earlier call now reads this item's
    // values.
    fItem.Stand(item);
    return &fItem;
}

std::int32_t PendingSettings::Values::GatherDistinctValues(const ClassID& attributeClass, std::int32_t* values,
                                                           std::int32_t capacity) {
    const auto edited = fEdits.find(attributeClass);
    if (edited == fEdits.end()) return fValues.GatherDistinctValues(attributeClass, values, capacity);
    if (!edited->second) return 0;
    // An edited class has a single value: where the items hold 5 and 7 and the pending value is 9,
    // the count is 1 and values[0] is 9.
    if (values && capacity > 0) values[0] = *edited->second;
    return 1;
}

void PendingSettings::Values::SetOnEveryItem(const ClassID& attributeClass, std::int32_t value) {
    fEdits[attributeClass] = value;
}

// Nothing is compared here, since one entry covers all items; WriteTo leaves that to the real
// values.
void PendingSettings::Values::SetWhereDifferent(const ClassID& attributeClass, std::int32_t value) {
    fEdits[attributeClass] = value;
}

PendingSettings::PendingSettings(ITextSelection& selection, ITextSelectionValues& values)
    : fSelection(selection, fEdits), fValues(values, fEdits) {}

void PendingSettings::WriteTo(ITextSelection& selection, ITextSelectionValues& values) const {
    for (const auto& [attributeClass, value] : fEdits) {
        if (value) {
            values.SetWhereDifferent(attributeClass, *value);
            continue;
        }
        // Only a style leaves a setting unset, and a style is the one item selected.
        for (std::int32_t index = 0; index < selection.CountItems(); ++index) {
            if (ITextAttributes* item = selection.GetItem(index)) item->RemoveAttribute(attributeClass);
        }
    }
}

}  // namespace scrivel
