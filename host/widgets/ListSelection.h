// The selection of a list box (kListSelectionIID): which of its items are selected, one at
// a time or several. Every change of the selection is broadcast as
// kControlValueChangedMsg under kListSelectionIID; a call that changes nothing broadcasts
// nothing.
#pragma once

#include <set>

#include "vx/ImplementationOf.h"
#include "vx/widgets/IControlStates.h"

namespace vellix {

class ListSelection final : public ImplementationOf<IListSelection> {
public:
    explicit ListSelection(IDtUnknown* owner);

    std::int32_t CountItems() override { return fItemCount; }
    // Items beyond a smaller count leave the selection.
    void SetItemCount(std::int32_t count) override;
    bool16 IsSelected(std::int32_t index) override { return ToBool16(fSelected.contains(index)); }
    std::int32_t CountSelected() override { return static_cast<std::int32_t>(fSelected.size()); }
    // Going back to single selection keeps only the first selected item.
    void SetMultipleSelection(bool16 multiple) override;
    bool16 GetMultipleSelection() override { return ToBool16(fMultiple); }
    // Only a list with multiple selection can select all its items; others ignore it.
    void SelectAll(bool16 invalidate, bool16 notify) override;
    void DeselectAll(bool16 invalidate, bool16 notify) override;
    void Select(std::int32_t index, bool16 invalidate, bool16 notify) override;
    // In a single-selection list, the same as Select.
    void AddToSelection(std::int32_t index, bool16 invalidate, bool16 notify) override;
    void RemoveFromSelection(std::int32_t index, bool16 invalidate, bool16 notify) override;
    std::int32_t GetFirstSelected() override { return fSelected.empty() ? -1 : *fSelected.begin(); }
    std::int32_t GetLastSelected() override { return fSelected.empty() ? -1 : *fSelected.rbegin(); }
    // The item last selected on its own or added, -1 for none.
    std::int32_t GetAnchor() override { return fAnchor; }
    std::int32_t GetSelectedIndex() override { return GetFirstSelected(); }

private:
    bool IsItem(std::int32_t index) const { return index >= 0 && index < fItemCount; }
    void ChangeTo(std::set<std::int32_t> selected, std::int32_t anchor, bool16 invalidate, bool16 notify);

    std::int32_t fItemCount = 0;
    bool fMultiple = false;
    std::set<std::int32_t> fSelected;
    std::int32_t fAnchor = -1;
};

}  // namespace vellix
