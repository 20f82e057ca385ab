// The settings a dialog has been given and the story not yet: for each attribute class the
// person edited, the value every selected item is to carry, or none for a style's setting
// left unset. While the dialog is open it stands in for Vellix's selection and its values
// in the dialog's target: an edited class shows its pending value, every other class what
// the story holds. Nothing is copied of the items, so that a dialog over a long selection
// opens at the cost of one show.
#pragma once

#include <map>
#include <optional>

#include "vx/text/ITextSelection.h"
#include "vx/text/ITextSelectionValues.h"

namespace scrivel {

class PendingSettings {
public:
    // Over Vellix's selection and its values, which outlive it.
    PendingSettings(ITextSelection& selection, ITextSelectionValues& values);
    PendingSettings(const PendingSettings&) = delete;
    PendingSettings& operator=(const PendingSettings&) = delete;

    ITextSelection& AsSelection() { return fSelection; }
    ITextSelectionValues& AsValues() { return fValues; }

    // Writes each edited class onto the selected items that carry another value of it, and
    // unsets it on a style that leaves it unset.
    void WriteTo(ITextSelection& selection, ITextSelectionValues& values) const;

private:
    using Edits = std::map<ClassID, std::optional<std::int32_t>>;

    // An item as the dialog shows it: its values, where no edit of the class replaces them.
    class Item final : public ITextAttributes {
    public:
        Item(Edits& edits, bool allowsUnset) : fEdits(edits), fAllowsUnset(allowsUnset) {}
        void Stand(const ITextAttributes* item) { fItem = item; }
        std::optional<std::int32_t> GetAttribute(ClassID attributeClass) const override;
        void SetAttribute(ClassID attributeClass, std::int32_t value) override;
        bool RemoveAttribute(ClassID attributeClass) override;

    private:
        Edits& fEdits;
        bool fAllowsUnset;
        const ITextAttributes* fItem = nullptr;
    };

    // Not counted: the dialog that made the settings owns them, and nothing queries them.
    class Selection final : public ITextSelection {
    public:
        Selection(ITextSelection& selection, Edits& edits);
        IDtUnknown* QueryInterface(InterfaceID) override { return nullptr; }
        void AddRef() override {}
        void Release() override {}
        Kind GetKind() override { return fSelection.GetKind(); }
        std::int32_t CountItems() override { return fSelection.CountItems(); }
        // Valid until the next call.
        ITextAttributes* GetItem(std::int32_t index) override;
        bool16 IsReadOnly() override { return fSelection.IsReadOnly(); }
        bool16 AllowsUnset() override { return fSelection.AllowsUnset(); }
        DtString Describe() override { return fSelection.Describe(); }
        // No one observes the pending settings.
        void NotifyChanged() override {}

    private:
        ITextSelection& fSelection;
        Item fItem;
    };

    class Values final : public ITextSelectionValues {
    public:
        Values(ITextSelectionValues& values, Edits& edits) : fValues(values), fEdits(edits) {}
        IDtUnknown* QueryInterface(InterfaceID) override { return nullptr; }
        void AddRef() override {}
        void Release() override {}
        std::int32_t GatherDistinctValues(const ClassID& attributeClass, std::int32_t* values,
                                          std::int32_t capacity) override;
        void SetOnEveryItem(const ClassID& attributeClass, std::int32_t value) override;
        void SetWhereDifferent(const ClassID& attributeClass, std::int32_t value) override;

    private:
        ITextSelectionValues& fValues;
        Edits& fEdits;
    };

    Edits fEdits;
    Selection fSelection;
    Values fValues;
};

}  // namespace scrivel
