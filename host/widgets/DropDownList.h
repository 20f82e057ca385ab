// A drop-down list: its entries (kStringListIID) and the entry it shows
// (kDropDownSelectionIID) are one state, owned by the entry list. Editing the list moves
// the selection with its entry, as a real list does: removing the selected entry leaves
// none selected, adding or removing an entry before it shifts its index. Every change is
// broadcast as kControlValueChangedMsg under kDropDownSelectionIID and then
// kStringListIID; a call that changes nothing broadcasts nothing.
#pragma once

#include <vector>

#include "vx/IDtStream.h"
#include "vx/ImplementationOf.h"
#include "vx/widgets/IControlStates.h"

namespace vellix {

class StringList final : public ImplementationOf<IStringList> {
public:
    explicit StringList(IDtUnknown* owner);

    // A position outside 0 to the count adds at the end, as kAtEnd does.
    void AddString(const DtString& entry, std::int32_t position, bool16 invalidate, bool16 notify) override;
    void RemoveString(std::int32_t index, bool16 invalidate, bool16 notify) override;
    void RemoveAll(bool16 invalidate, bool16 notify) override;
    std::int32_t CountStrings() override { return static_cast<std::int32_t>(fEntries.size()); }
    // Empty outside the list.
    DtString GetString(std::int32_t index) override;
    std::int32_t FindString(const DtString& entry) override;
    // The stored form: a count (4), then that many stored strings. A list read from a view
    // shows its first entry.
    void ReadWrite(IDtStream* stream, std::uint32_t implementation);

    std::int32_t GetSelectedIndex() const { return fSelected; }
    // -1 selects none; any other index outside the list changes nothing.
    void SelectIndex(std::int32_t index, bool16 invalidate, bool16 notify);

private:
    void Report(bool16 invalidate, bool16 notify);

    std::vector<DtString> fEntries;
    std::int32_t fSelected = -1;
};

// Without a StringList on its widget it has no entries and ignores changes.
class DropDownSelection final : public ImplementationOf<IDropDownSelection> {
public:
    explicit DropDownSelection(IDtUnknown* owner);

    void Select(std::int32_t index, bool16 invalidate, bool16 notify) override;
    void Deselect(bool16 invalidate, bool16 notify) override;
    bool16 HasSelection() override { return ToBool16(GetSelectedIndex() >= 0); }
    std::int32_t GetSelectedIndex() override;

private:
    StringList* Holder();
};

}  // namespace vellix
