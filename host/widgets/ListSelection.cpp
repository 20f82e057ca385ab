/*
 * Keeps the selected items of a list as an ordered set of indexes, together with an anchor. The
 * calls that select or deselect build the whole set they want and hand it to ChangeTo, which
 * stores it and reports it only if it differs. Indexes are checked against the item count, so the
 * count has to be set before anything can be selected.
 */
#include "widgets/ListSelection.h"

#include "vx/FaultInjection.h"
#include "vx/ids/VellixIDs.h"
#include "widgets/ControlNotification.h"

namespace vellix {

ListSelection::ListSelection(IDtUnknown* owner) : ImplementationOf(owner) {}

void ListSelection::ChangeTo(std::set<std::int32_t> selected, std::int32_t anchor, bool16 invalidate, bool16 notify) {
    // The anchor moves even when the set stays the same: adding item 1 to {1, 3} with the anchor
    // on 3 moves it to 1 without a broadcast.
    fAnchor = anchor;
    if (selected == fSelected) return;
    fSelected = std::move(selected);
    ReportControlChange(GetOwner(), invalidate, notify, kControlValueChangedMsg, {kListSelectionIID});
}

void ListSelection::SetItemCount(std::int32_t count) {
    fItemCount = count < 0 ? 0 : count;
    std::erase_if(fSelected, [this](std::int32_t index) { return index >= fItemCount; });
    if (fAnchor >= fItemCount) fAnchor = -1;
}

void ListSelection::SetMultipleSelection(bool16 multiple) {
    fMultiple = multiple != 0;
    // The set is ordered, so its first element is the lowest index: {2, 5, 7} becomes {2}.
    if (!fMultiple && fSelected.size() > 1) fSelected = {*fSelected.begin()};
}

void ListSelection::SelectAll(bool16 invalidate, bool16 notify) {
    if (!fMultiple) return;
    std::set<std::int32_t> all;
    for (std::int32_t i = 0; i < fItemCount; ++i) all.insert(i);
    ChangeTo(std::move(all), fAnchor, invalidate, notify);
}

void ListSelection::DeselectAll(bool16 invalidate, bool16 notify) { ChangeTo({}, -1, invalidate, notify); }

void ListSelection::Select(std::int32_t index, bool16 invalidate, bool16 notify) {
    vx::FaultPoint("Select");
    if (index == -1) {
        ChangeTo({}, -1, invalidate, notify);
    } else if (IsItem(index)) {
        ChangeTo({index}, index, invalidate, notify);
    }
}

void ListSelection::AddToSelection(std::int32_t index, bool16 invalidate, bool16 notify) {
    if (!IsItem(index)) return;
    if (!fMultiple) {
        Select(index, invalidate, notify);
        return;
    }
    std::set<std::int32_t> selected = fSelected;
    selected.insert(index);
    ChangeTo(std::move(selected), index, invalidate, notify);
}

void ListSelection::RemoveFromSelection(std::int32_t index, bool16 invalidate, bool16 notify) {
    std::set<std::int32_t> selected = fSelected;
    selected.erase(index);
    ChangeTo(std::move(selected), fAnchor == index ? -1 : fAnchor, invalidate, notify);
}

}  // namespace vellix
