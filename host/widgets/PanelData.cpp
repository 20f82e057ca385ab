/*
 * Stores the menu name of a panel and the values of its context. A new menu name is reported to
 * the owner, while context values are stored without any broadcast.
 */
#include "widgets/PanelData.h"

#include "vx/ids/VellixIDs.h"
#include "widgets/ControlNotification.h"

namespace vellix {

PanelMenuData::PanelMenuData(IDtUnknown* owner) : ImplementationOf(owner) {}

void PanelMenuData::SetMenuName(const DtString& name, bool16 invalidate, bool16 notify) {
    if (name == fMenuName) return;
    fMenuName = name;
    ReportControlChange(GetOwner(), invalidate, notify, kControlValueChangedMsg, {kPanelMenuDataIID});
}

PanelContext::PanelContext(IDtUnknown* owner) : ImplementationOf(owner) {}

void PanelContext::SetDocumentName(const DtString& name) {
    fDocumentName = name;
    // Any single setter makes the whole context valid again, even if the other values date from
    // before Invalidate.
    fValid = true;
}

void PanelContext::SetSelectionKind(std::int32_t kind) {
    fSelectionKind = kind;
    fValid = true;
}

void PanelContext::SetItemCount(std::int32_t count) {
    fItemCount = count;
    fValid = true;
}

void PanelContext::SetContextValue(std::uint32_t value) {
    fContextValue = value;
    fValid = true;
}

}  // namespace vellix
