/*
 * Queries the widget for its subject and its control view, and does nothing for one that is
 * absent.
 */
#include "widgets/ControlNotification.h"

#include "vx/IObjectInfo.h"
#include "vx/ISubject.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IControlView.h"

namespace vellix {

void NotifyControlChange(IDtUnknown* widget, MessageID change, std::initializer_list<InterfaceID> protocols) {
    InterfacePtr<ISubject> subject(widget);
    InterfacePtr<IObjectInfo> info(widget);
    if (!subject) return;
    for (InterfaceID protocol : protocols) {
        // Without an IObjectInfo there is nothing to ask, so the change goes out under every
        // protocol given.
        if (!info || info->HasInterface(protocol)) subject->Broadcast(change, protocol, nullptr);
    }
}

void InvalidateControl(IDtUnknown* widget) {
    InterfacePtr<IControlView> view(widget);
    if (view) view->Invalidate();
}

void ReportControlChange(IDtUnknown* widget, bool16 invalidate, bool16 notify, MessageID change,
                         std::initializer_list<InterfaceID> protocols) {
    // The redraw is asked for before the observers run.
    if (invalidate) InvalidateControl(widget);
    if (notify) NotifyControlChange(widget, change, protocols);
}

}  // namespace vellix
