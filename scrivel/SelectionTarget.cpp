/*
 * Answers which distinct values the selected items carry for an attribute class, and writes or
 * unsets a value on all of them. Values are gathered at the first question, through fValues when
 * it is given and otherwise by walking the items, and are kept in fGathered. Apply and
 * RemoveAttribute both finish in ItemsEdited, which drops the gathered values, so the next
 * question reads the selection again.
 */
#include "scrivel/SelectionTarget.h"

#include <algorithm>

#include "vx/FaultInjection.h"
#include "vx/IImplementationRegistry.h"
#include "vx/IObjectInfo.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"
#include "vx/text/AttributeValues.h"

namespace scrivel {

SelectionTarget::SelectionTarget(ITextSelection& selection, IDtUnknown* application,
                                 std::vector<ClassID> observedClasses, ITextSelectionValues* values)
    : fSelection(selection), fApplication(application), fValues(values), fObservedClasses(std::move(observedClasses)) {}

void SelectionTarget::GatherThroughValues(ClassID attributeClass) {
    // Few classes have more than a handful of distinct values in a selection.
    constexpr std::int32_t kFirstRoom = 16;
    std::vector<std::int32_t> values(kFirstRoom);
    const std::int32_t count = fValues->GatherDistinctValues(attributeClass, values.data(), kFirstRoom);
    values.resize(static_cast<std::size_t>(count));
    // The count may exceed the room offered. With 20 distinct values the first call has room for
    // 16, the vector grows to 20 and a second call fetches them all; with 3 it shrinks to 3 and
    // one call is enough.
    if (count > kFirstRoom) fValues->GatherDistinctValues(attributeClass, values.data(), count);
    fGathered.emplace_back(attributeClass, std::move(values));
}

void SelectionTarget::Gather(const std::vector<ClassID>& classes) {
    const std::size_t first = fGathered.size();
    // Each class gets its entry before the walk, even if no item carries it: DistinctValues relies
    // on finding one, and an empty list also spares a second walk.
    for (ClassID attributeClass : classes) fGathered.emplace_back(attributeClass, std::vector<std::int32_t>());
    const std::int32_t count = fSelection.CountItems();
    for (std::int32_t index = 0; index < count; ++index) {
        const ITextAttributes* item = fSelection.GetItem(index);
        if (!item) continue;
        for (std::size_t slot = first; slot < fGathered.size(); ++slot) {
            auto& [attributeClass, values] = fGathered[slot];
            const std::optional<std::int32_t> value = item->GetAttribute(attributeClass);
            // Values keep the order in which they first appear: items with 5, 7, unset, 5 give 5,
            // 7.
            if (value && std::find(values.begin(), values.end(), *value) == values.end()) values.push_back(*value);
        }
    }
}

// The reference points into fGathered, so don't hold it across another gathering or an edit.
const std::vector<std::int32_t>& SelectionTarget::DistinctValues(ClassID attributeClass) {
    auto gathered = [&] {
        return std::find_if(fGathered.begin(), fGathered.end(),
                            [&](const auto& entry) { return entry.first == attributeClass; });
    };
    if (gathered() == fGathered.end() && fValues) {
        GatherThroughValues(attributeClass);
    } else if (gathered() == fGathered.end()) {
        const bool observed =
            std::find(fObservedClasses.begin(), fObservedClasses.end(), attributeClass) != fObservedClasses.end();
        // The first question about an observed class gathers all observed classes in one walk over
        // the items. Once anything is gathered, classes are added one at a time, which keeps a
        // class from getting a second entry.
        if (observed && fGathered.empty()) {
            Gather(fObservedClasses);
        } else {
            Gather({attributeClass});
        }
    }
    return gathered()->second;
}

std::int32_t SelectionTarget::CountValues(const ClassID& attributeClass) {
    return static_cast<std::int32_t>(DistinctValues(attributeClass).size());
}

IDtUnknown* SelectionTarget::GetValue(std::int32_t index, const ClassID& attributeClass, const InterfaceID& valueIID) {
    const std::vector<std::int32_t>& values = DistinctValues(attributeClass);
    // Indexes follow the gathered order, so with two values 0 and 1 are valid and 2 gives null.
    if (index < 0 || static_cast<std::size_t>(index) >= values.size()) return nullptr;
    InterfacePtr<IImplementationRegistry> registry(fApplication);
    if (!registry) return nullptr;
    auto attribute = InterfacePtr<IDtUnknown>::Adopt(registry->CreateObject(attributeClass, kRootIID));
    if (!attribute || !vx::WriteAttributeValue(attribute.get(), values[static_cast<std::size_t>(index)])) {
        return nullptr;
    }
    return attribute->QueryInterface(valueIID);
}

void SelectionTarget::OnEdited(std::function<void()> edited) { fEdited = std::move(edited); }

bool16 SelectionTarget::HasChangedItems() { return ToBool16(fChangedItems > 0); }

std::int32_t SelectionTarget::CountChangedItems() { return fChangedItems; }

// Adds up items per edit, not different items: two edits over 3 items make 6. The gathered values
// go before the callback runs, so that a callback asking for values gets the new ones.
void SelectionTarget::ItemsEdited(std::int32_t count) {
    fChangedItems += count;
    fGathered.clear();
    if (fEdited) fEdited();
}

// Every refusal comes before the first write, so a false result means that no item changed and the
// callback did not run. An empty selection is not refused: it adds 0 to the count and the callback
// still runs.
bool16 SelectionTarget::Apply(IDtUnknown* value, const ApplyID&) {
    vx::FaultPoint("Apply");
    if (!value || fSelection.IsReadOnly()) return kFalse16;
    InterfacePtr<IObjectInfo> info(value);
    if (!info) return kFalse16;
    const std::optional<std::int32_t> carried = vx::ReadAttributeValue(value);
    if (!carried) return kFalse16;
    const ClassID attributeClass = info->GetClassID();
    const std::int32_t count = fSelection.CountItems();
    if (fValues) {
        fValues->SetOnEveryItem(attributeClass, *carried);
    } else {
        for (std::int32_t index = 0; index < count; ++index) {
            if (ITextAttributes* item = fSelection.GetItem(index)) item->SetAttribute(attributeClass, *carried);
        }
    }
    ItemsEdited(count);
    return kTrue16;
}

// Goes item by item even when fValues is given, since the values are only used here to gather and
// to set.
bool16 SelectionTarget::RemoveAttribute(const ClassID& attributeClass) {
    if (fSelection.IsReadOnly() || !fSelection.AllowsUnset()) return kFalse16;
    const std::int32_t count = fSelection.CountItems();
    for (std::int32_t index = 0; index < count; ++index) {
        if (ITextAttributes* item = fSelection.GetItem(index)) item->RemoveAttribute(attributeClass);
    }
    ItemsEdited(count);
    return kTrue16;
}

// Values are gathered when they are asked for, so a prepared show needs nothing beyond the
// record of the class it is for.
void SelectionTarget::Prepare(const ClassID& attributeClass, std::uint32_t) {
    fPreparedClass = attributeClass;
    fPrepared = true;
}

// Ends what Prepare began; gathered values stay, as only an edit makes them stale here.
void SelectionTarget::Finish() {
    fPreparedClass = 0;
    fPrepared = false;
}

ClassID SelectionTarget::GetPreparedClass() { return fPreparedClass; }

bool16 SelectionTarget::IsPrepared() { return ToBool16(fPrepared); }

std::int32_t SelectionTarget::CountItems() { return fSelection.CountItems(); }

std::int32_t SelectionTarget::GetKind() { return static_cast<std::int32_t>(fSelection.GetKind()); }

DtString SelectionTarget::GetDescription() { return fSelection.Describe(); }

// Asks the same question that RemoveAttribute checks before it unsets anything.
bool16 SelectionTarget::AllowsIgnore() { return ToBool16(fSelection.AllowsUnset() != 0); }

// CountValues is also 0 when items are selected but leave the class unset; this tells the two
// cases apart.
bool16 SelectionTarget::IsEmpty() { return ToBool16(fSelection.CountItems() == 0); }

bool16 SelectionTarget::IsReadOnly() { return ToBool16(fSelection.IsReadOnly() != 0); }

}  // namespace scrivel
