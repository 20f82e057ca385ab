// What a panel widget knows besides its children: the name of its popup menu
// (kPanelMenuDataIID) and the context it shows (kPanelContextIID).
#pragma once

#include "vx/IPanelContext.h"
#include "vx/ImplementationOf.h"
#include "vx/widgets/IPanelMenuData.h"

namespace vellix {

class PanelMenuData final : public ImplementationOf<IPanelMenuData> {
public:
    explicit PanelMenuData(IDtUnknown* owner);

    // A new name is broadcast as kControlValueChangedMsg under kPanelMenuDataIID.
    void SetMenuName(const DtString& name, bool16 invalidate, bool16 notify) override;
    const DtString& GetMenuName() override { return fMenuName; }

private:
    DtString fMenuName;
};

// Starts valid and empty; Invalidate marks it stale until the next setter.
class PanelContext final : public ImplementationOf<IPanelContext> {
public:
    explicit PanelContext(IDtUnknown* owner);

    void SetDocumentName(const DtString& name) override;
    DtString GetDocumentName() override { return fDocumentName; }
    void SetSelectionKind(std::int32_t kind) override;
    std::int32_t GetSelectionKind() override { return fSelectionKind; }
    void SetItemCount(std::int32_t count) override;
    std::int32_t GetItemCount() override { return fItemCount; }
    void Invalidate() override { fValid = false; }
    bool16 IsValid() override { return ToBool16(fValid); }
    void SetContextValue(std::uint32_t value) override;
    std::uint32_t GetContextValue() override { return fContextValue; }

private:
    DtString fDocumentName;
    std::int32_t fSelectionKind = 0;
    std::int32_t fItemCount = 0;
    std::uint32_t fContextValue = 0;
    bool fValid = true;
};

}  // namespace vellix
