// Scrivel's attribute panel (kAttributePanelIID): shows Vellix's text selection to the
// observers of its controls through the panel's subject, and applies their edits to it.
#pragma once

#include "vx/IDtUnknown.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/scrivel/IAttributeTarget.h"

class IAttributePanel : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kAttributePanelIID;

    // Starts listening to the panel's own subject (the observers' messages, protocol
    // kAttributePanelIID) and to the application's selection (kTextSelectionIID). Called
    // before the panel's view attaches its observers; Close after it detaches them.
    virtual void Open() = 0;      // 3
    virtual void Close() = 0;     // 4
    virtual bool16 IsOpen() = 0;  // 5
    // Broadcasts kShowTargetMsg with a target over the current selection, or null when
    // nothing is selected.
    virtual void ShowSelection() = 0;     // 6
    virtual void EnableObservers() = 0;   // 7
    virtual void DisableObservers() = 0;  // 8
    // Broadcasts kShowPreparedTargetMsg with a target over the current selection.
    virtual void ShowPreparedSelection() = 0;  // 9
    // The target the panel shows and applies to while it is set, in place of one over the
    // selection (not owned; null to go back to the selection).
    virtual void SetTargetOverride(IAttributeTarget* target) = 0;  // 10
};
