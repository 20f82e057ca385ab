// A copy of the selected items' values of some attribute classes. It stands in for Vellix's
// selection while a dialog edits settings that are not yet the story's, and keeps what the
// story held when the dialog opened.
#pragma once

#include <map>
#include <span>
#include <vector>

#include "vx/text/ITextSelection.h"

namespace scrivel {

class SelectionCopy final : public ITextSelection {
public:
    // Copies the items of `selection`, which outlives the copy, for the classes.
    SelectionCopy(ITextSelection& selection, std::span<const ClassID> classes);
    SelectionCopy(const SelectionCopy&) = delete;
    SelectionCopy& operator=(const SelectionCopy&) = delete;

    // Not counted: the dialog that made the copy owns it, and nothing queries it.
    IDtUnknown* QueryInterface(InterfaceID) override { return nullptr; }
    void AddRef() override {}
    void Release() override {}

    // Kind, items and description as copied; read-only while the story is.
    Kind GetKind() override { return fKind; }
    std::int32_t CountItems() override;
    ITextAttributes* GetItem(std::int32_t index) override;
    bool16 IsReadOnly() override { return fSelection.IsReadOnly(); }
    bool16 AllowsUnset() override { return fAllowsUnset; }
    DtString Describe() override { return fDescription; }
    // No one observes the copy.
    void NotifyChanged() override {}

    // Whether the selection holds the items it was copied from, in the same order.
    bool HoldsCopiedItems() const;
    // Writes the copied classes' values onto the items they were copied from, unsetting the
    // values the copy leaves unset; false, writing nothing, when the selection holds other items.
    bool WriteBack() const;

private:
    // One item's values, unset ones included; classes that were not copied are ignored.
    class Item final : public ITextAttributes {
    public:
        Item(const ITextAttributes& original, std::span<const ClassID> classes, bool allowsUnset);
        std::optional<std::int32_t> GetAttribute(ClassID attributeClass) const override;
        void SetAttribute(ClassID attributeClass, std::int32_t value) override;
        bool RemoveAttribute(ClassID attributeClass) override;
        void WriteTo(ITextAttributes& item) const;

    private:
        std::map<ClassID, std::optional<std::int32_t>> fValues;
        bool fAllowsUnset;
    };

    ITextSelection& fSelection;
    Kind fKind;
    bool16 fAllowsUnset;
    DtString fDescription;
    std::vector<Item> fItems;
    // The copied items, only compared: they may be gone once the selection changed.
    std::vector<const ITextAttributes*> fOriginals;
};

}  // namespace scrivel
