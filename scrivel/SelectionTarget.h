// The target over Vellix's text selection: its items (the selected paragraphs, or one
// paragraph style) as the panel hands them to its observers. Built for one message and
// ended with it. Where Vellix reads and writes the selection's values itself, the target
// asks it; otherwise the first question about a class gathers the distinct values of every
// class the panel's observers edit in one pass over the items. An apply or a removal drops
// what was gathered, so the target stays right while the observers apply to it.
#pragma once

#include <functional>
#include <vector>

#include "vx/scrivel/IAttributeTarget.h"
#include "vx/text/ITextSelection.h"
#include "vx/text/ITextSelectionValues.h"

namespace scrivel {

class SelectionTarget final : public IAttributeTarget {
public:
    // None is owned: all outlive the target. The application object's registry creates the
    // attribute objects that GetValue hands out. `observedClasses` are the classes whose
    // values one pass over the items gathers together. `values`, if given, reads and writes
    // the values of the same selection.
    SelectionTarget(ITextSelection& selection, IDtUnknown* application, std::vector<ClassID> observedClasses = {},
                    ITextSelectionValues* values = nullptr);

    bool16 HasChangedItems() override;
    std::int32_t CountChangedItems() override;
    std::int32_t CountValues(const ClassID& attributeClass) override;
    IDtUnknown* GetValue(std::int32_t index, const ClassID& attributeClass, const InterfaceID& valueIID) override;
    bool16 Apply(IDtUnknown* value, const ApplyID& applyID) override;
    bool16 RemoveAttribute(const ClassID& attributeClass) override;
    void Prepare(const ClassID& attributeClass, std::uint32_t context) override;
    std::int32_t CountItems() override;
    std::int32_t GetKind() override;
    DtString GetDescription() override;
    bool16 AllowsIgnore() override;
    bool16 IsEmpty() override;
    bool16 IsReadOnly() override;
    ClassID GetPreparedClass() override;
    bool16 IsPrepared() override;
    void Finish() override;

    // `edited` runs after every Apply and RemoveAttribute that succeeded: the dialog writes
    // its pending settings on while Preview is on.
    void OnEdited(std::function<void()> edited);

private:
    // The values of the class that the items carry, each once, in order of first appearance.
    const std::vector<std::int32_t>& DistinctValues(ClassID attributeClass);
    void Gather(const std::vector<ClassID>& classes);
    void GatherThroughValues(ClassID attributeClass);
    // After an edit of `count` items: what was gathered is stale.
    void ItemsEdited(std::int32_t count);

    ITextSelection& fSelection;
    IDtUnknown* fApplication;
    ITextSelectionValues* fValues;
    std::vector<ClassID> fObservedClasses;
    std::vector<std::pair<ClassID, std::vector<std::int32_t>>> fGathered;
    ClassID fPreparedClass = 0;
    bool fPrepared = false;
    std::int32_t fChangedItems = 0;
    std::function<void()> fEdited;
};

}  // namespace scrivel
