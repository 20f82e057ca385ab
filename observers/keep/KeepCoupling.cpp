/*
 * Provides the plumbing through which the keep observers reach each other without direct
 * references. An observer attaches to the panel's subject under a private protocol, another
 * broadcasts a flag there, and the receiver unpacks it with KeepMessageFlag and can pass it to
 * EnableFromKeepMessage. Outside a panel these steps do nothing and yield a null subject.
 */
#include "observers/keep/KeepCoupling.h"

#include "plugin/CorvalleID.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IAttributeObserverData.h"
#include "vx/widgets/IControlView.h"

namespace {
// The protocol of the private messages.
constexpr InterfaceID kKeepMessagesProtocol = kCorvallePrefix;
}  // namespace

void SetKeepAttribute(AttributeObserver& observer, const ClassID& attributeClass, const InterfaceID& valueIID) {
    InterfacePtr<IAttributeObserverData> setup(&observer);
    if (!setup) return;
    // Control interface, range and scale stay as the observer's base constructor set them, so this
    // must come after it.
    setup->SetAttributeClass(attributeClass);
    setup->SetValueIID(valueIID);
    setup->SetApplyID(kKeepApplyID);
}

InterfacePtr<ISubject> AttachToKeepMessages(AttributeObserver& observer) {
    InterfacePtr<ISubject> panel = observer.FindPanelSubject();
    // The test keeps repeated attaching from registering the observer twice under this protocol.
    if (panel && !panel->HasObserver(&observer, kKeepMessagesProtocol, kObserverIID)) {
        panel->AddObserver(&observer, kKeepMessagesProtocol, kObserverIID);
    }
    return panel;
}

InterfacePtr<ISubject> DetachFromKeepMessages(AttributeObserver& observer) {
    InterfacePtr<ISubject> panel = observer.FindPanelSubject();
    if (panel && panel->HasObserver(&observer, kKeepMessagesProtocol, kObserverIID)) {
        panel->RemoveObserver(&observer, kKeepMessagesProtocol, kObserverIID);
    }
    return panel;
}

InterfacePtr<ISubject> BroadcastKeepMessage(AttributeObserver& observer, MessageID message, bool16 flag) {
    InterfacePtr<ISubject> panel = observer.FindPanelSubject();
    // The flag lives here, so every receiver handles the message before Broadcast returns.
    if (panel) panel->Broadcast(message, kKeepMessagesProtocol, &flag);
    return panel;
}

std::optional<bool16> KeepMessageFlag(const void* data) {
    if (!data) return std::nullopt;
    // The pointer is read as a bool16 unchecked, so pass only data from this protocol's messages.
    // It must be copied during handling, because the sender's flag ends with BroadcastKeepMessage.
    return *static_cast<const bool16*>(data);
}

void EnableFromKeepMessage(AttributeObserver& observer, bool16 enable) {
    InterfacePtr<IControlView> view(&observer);
    if (view) view->Enable(enable, kTrue16);
}
