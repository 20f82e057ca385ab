/*
 * Keeps a drop-down's entries and its selected index together in StringList, so that adding or
 * removing an entry can shift the index with it. DropDownSelection holds nothing: it finds the
 * StringList through the widget and forwards to it. Changes made by calls are reported under both
 * interfaces, while loading from a stream reports nothing.
 */
#include "widgets/DropDownList.h"

#include <algorithm>

#include "vx/FaultInjection.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"
#include "widgets/ControlNotification.h"

namespace vellix {

StringList::StringList(IDtUnknown* owner) : ImplementationOf(owner) {}

void StringList::Report(bool16 invalidate, bool16 notify) {
    ReportControlChange(GetOwner(), invalidate, notify, kControlValueChangedMsg,
                        {kDropDownSelectionIID, kStringListIID});
}

void StringList::AddString(const DtString& entry, std::int32_t position, bool16 invalidate, bool16 notify) {
    // A position outside 0 to the count appends: with 3 entries, both -1 and 7 become 3.
    const std::int32_t at = position >= 0 && position <= CountStrings() ? position : CountStrings();
    fEntries.insert(fEntries.begin() + at, entry);
    // Keeps the same entry selected: inserting at 1 while 1 is selected moves the selection to 2.
    // With none selected, -1 is below every position and stays.
    if (fSelected >= at) ++fSelected;
    Report(invalidate, notify);
}

void StringList::RemoveString(std::int32_t index, bool16 invalidate, bool16 notify) {
    if (index < 0 || index >= CountStrings()) return;
    fEntries.erase(fEntries.begin() + index);
    // Removing the selected entry selects no neighbour. With 3 selected, removing 1 makes it 2,
    // which is the same entry.
    if (fSelected == index) {
        fSelected = -1;
    } else if (fSelected > index) {
        --fSelected;
    }
    Report(invalidate, notify);
}

void StringList::RemoveAll(bool16 invalidate, bool16 notify) {
    if (fEntries.empty()) return;
    fEntries.clear();
    fSelected = -1;
    Report(invalidate, notify);
}

DtString StringList::GetString(std::int32_t index) {
    if (index < 0 || index >= CountStrings()) return {};
    return fEntries[static_cast<std::size_t>(index)];
}

std::int32_t StringList::FindString(const DtString& entry) {
    const auto found = std::find(fEntries.begin(), fEntries.end(), entry);
    return found == fEntries.end() ? -1 : static_cast<std::int32_t>(found - fEntries.begin());
}

// The selection is not written; after a read it is the first entry, or none when the list is
// empty.
void StringList::ReadWrite(IDtStream* stream, std::uint32_t) {
    if (!stream->IsReading()) {
        auto count = static_cast<std::uint32_t>(fEntries.size());
        stream->XferUInt32(count);
        for (DtString& entry : fEntries) stream->XferStoredString(entry);
        return;
    }
    std::uint32_t count = 0;
    stream->XferUInt32(count);
    // No reservation from the count: a damaged count must fail on the data, not on memory.
    std::vector<DtString> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        DtString entry;
        stream->XferStoredString(entry);
        entries.push_back(std::move(entry));
    }
    // Replaced only after every string has been read, so a read that throws leaves the old entries
    // and selection.
    fEntries = std::move(entries);
    fSelected = fEntries.empty() ? -1 : 0;
}

void StringList::SelectIndex(std::int32_t index, bool16 invalidate, bool16 notify) {
    // An index of -1 is accepted and clears the selection, which is how Deselect works.
    if (index < -1 || index >= CountStrings() || index == fSelected) return;
    fSelected = index;
    Report(invalidate, notify);
}

DropDownSelection::DropDownSelection(IDtUnknown* owner) : ImplementationOf(owner) {}

StringList* DropDownSelection::Holder() {
    // The entry list is part of the same object and outlives this call.
    InterfacePtr<IStringList> list(GetOwner());
    // Null when the widget has no string list or one of another class; callers then do nothing or
    // answer -1.
    return dynamic_cast<StringList*>(list.get());
}

void DropDownSelection::Select(std::int32_t index, bool16 invalidate, bool16 notify) {
    vx::FaultPoint("Select");
    if (StringList* holder = Holder()) holder->SelectIndex(index, invalidate, notify);
}

void DropDownSelection::Deselect(bool16 invalidate, bool16 notify) {
    if (StringList* holder = Holder()) holder->SelectIndex(-1, invalidate, notify);
}

std::int32_t DropDownSelection::GetSelectedIndex() {
    StringList* holder = Holder();
    return holder ? holder->GetSelectedIndex() : -1;
}

}  // namespace vellix
