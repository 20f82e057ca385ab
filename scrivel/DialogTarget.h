// The target of an open dialog's attribute panel: the pending settings, a copy of the
// selected items. The panel holds it between messages while the dialog is open. Edits
// change the copy and then tell the dialog, which writes them on while Preview is on.
#pragma once

#include <functional>

#include "scrivel/SelectionCopy.h"
#include "scrivel/SelectionTarget.h"

namespace scrivel {

class DialogTarget final : public IAttributeTarget {
public:
    // `pending` outlives the target; `edited` runs after every edit that changed it.
    DialogTarget(SelectionCopy& pending, IDtUnknown* application, std::function<void()> edited);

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

private:
    bool16 Edited(bool16 changed);

    SelectionTarget fPending;
    std::function<void()> fEdited;
};

}  // namespace scrivel
