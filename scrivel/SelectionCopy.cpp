/*
 * Buffers attribute values so that a dialog can edit them apart from the story. The constructor
 * snapshots the items, edits through GetItem change only the snapshot, and WriteBack carries it to
 * the selection once HoldsCopiedItems confirms that the items still match by position.
 */
#include "scrivel/SelectionCopy.h"

namespace scrivel {

SelectionCopy::Item::Item(const ITextAttributes& original, std::span<const ClassID> classes, bool allowsUnset)
    : fAllowsUnset(allowsUnset) {
    // Every requested class gets an entry, even when the item has no value: a missing entry means
    // not copied, an empty one means unset.
    for (ClassID attributeClass : classes) fValues[attributeClass] = original.GetAttribute(attributeClass);
}

std::optional<std::int32_t> SelectionCopy::Item::GetAttribute(ClassID attributeClass) const {
    const auto found = fValues.find(attributeClass);
    return found == fValues.end() ? std::nullopt : found->second;
}

void SelectionCopy::Item::SetAttribute(ClassID attributeClass, std::int32_t value) {
    const auto found = fValues.find(attributeClass);
    if (found != fValues.end()) found->second = value;
}

bool SelectionCopy::Item::RemoveAttribute(ClassID attributeClass) {
    const auto found = fValues.find(attributeClass);
    // Removing a value that is already unset still returns true, as the entry exists.
    if (!fAllowsUnset || found == fValues.end()) return false;
    found->second.reset();
    return true;
}

void SelectionCopy::Item::WriteTo(ITextAttributes& item) const {
    for (const auto& [attributeClass, value] : fValues) {
        // A value the item shows already is left as it is: a paragraph that takes it from
        // its style keeps following the style.
        if (value == item.GetAttribute(attributeClass)) continue;
        // With 12 on the item, a copied 12 was skipped above, a copied 14 is set, and an unset
        // copy removes the 12.
        if (value) {
            item.SetAttribute(attributeClass, *value);
        } else {
            item.RemoveAttribute(attributeClass);
        }
    }
}

SelectionCopy::SelectionCopy(ITextSelection& selection, std::span<const ClassID> classes)
    : fSelection(selection),
      fKind(selection.GetKind()),
      fAllowsUnset(selection.AllowsUnset()),
      fDescription(selection.Describe()) {
    const std::int32_t count = selection.CountItems();
    for (std::int32_t index = 0; index < count; ++index) {
        const ITextAttributes* item = selection.GetItem(index);
        if (!item) continue;
        fItems.emplace_back(*item, classes, fAllowsUnset != 0);
        // Both vectors grow together, so one index names a copy and its original.
        fOriginals.push_back(item);
    }
}

std::int32_t SelectionCopy::CountItems() { return static_cast<std::int32_t>(fItems.size()); }

ITextAttributes* SelectionCopy::GetItem(std::int32_t index) {
    if (index < 0 || index >= CountItems()) return nullptr;
    return &fItems[static_cast<std::size_t>(index)];
}

bool SelectionCopy::HoldsCopiedItems() const {
    if (fSelection.GetKind() != fKind || fSelection.CountItems() != static_cast<std::int32_t>(fOriginals.size())) {
        return false;
    }
    for (std::size_t index = 0; index < fOriginals.size(); ++index) {
        // Order counts: a copy of A, B does not match a selection that now holds B, A.
        if (fSelection.GetItem(static_cast<std::int32_t>(index)) != fOriginals[index]) return false;
    }
    return true;
}

bool SelectionCopy::WriteBack() const {
    // Checked before the first write, because the loop pairs copies and items by index alone.
    if (!HoldsCopiedItems()) return false;
    for (std::size_t index = 0; index < fItems.size(); ++index) {
        if (ITextAttributes* item = fSelection.GetItem(static_cast<std::int32_t>(index))) fItems[index].WriteTo(*item);
    }
    return true;
}

}  // namespace scrivel
