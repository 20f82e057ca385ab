/*
 * Publishes the keep-together value on its way to the screen, then lets the tri-state check box
 * show it. The broadcast is what drives the enabled state of the radio buttons and the start/end
 * boxes. Being attached to the same messages as they are, this observer filters out everything
 * sent under the plug-in's prefix before the base sees it.
 */
#include "observers/keep/KeepTogetherObserver.h"

#include "observers/keep/KeepCoupling.h"
#include "plugin/CorvalleID.h"
#include "plugin/FactoryAccessors.h"
#include "vx/FactoryFunctions.h"
#include "plugin/ImplementationFactory.h"
#include "vx/ids/VellixIDs.h"

KeepTogetherObserver::KeepTogetherObserver(IDtUnknown* owner) : TriStateCheckBoxAttributeObserver(owner) {
    SetKeepAttribute(*this, kKeepTogetherAttributeBoss, kBoolAttrValueIID);
}

KeepTogetherObserver::~KeepTogetherObserver() = default;

void KeepTogetherObserver::AutoAttach() {
    // Private messages are attached first and the base's subjects second; AutoDetach keeps the
    // same order.
    const InterfacePtr<ISubject> panel = AttachToKeepMessages(*this);
    TriStateCheckBoxAttributeObserver::AutoAttach();
}

void KeepTogetherObserver::AutoDetach() {
    const InterfacePtr<ISubject> panel = DetachFromKeepMessages(*this);
    TriStateCheckBoxAttributeObserver::AutoDetach();
}

void KeepTogetherObserver::HandleChange(const MessageID& change, ISubject* subject, const InterfaceID& protocol,
                                        void* data) {
    // Changes are ignored while the count is above zero, whatever their protocol.
    if (fBusyCount > 0) return;
    // It sends the private messages and reacts to none, its own included.
    if (protocol == kCorvallePrefix) return;
    TriStateCheckBoxAttributeObserver::HandleChange(change, subject, protocol, data);
}

bool16 KeepTogetherObserver::ShowValue(IDtUnknown* value, bool16 mixed) {
    // Sent before the box is written, and also for a mixed selection: the dependent
    // controls follow the first value.
    InterfacePtr<IBoolAttrValue> keepTogether(value);
    // Declared outside the condition so that the subject returned by the broadcast is held until
    // the base has shown the value.
    InterfacePtr<ISubject> panel;
    // Without a boolean value nothing is sent and the dependent controls keep their last state,
    // yet the base is still called to show the value.
    if (keepTogether) panel = BroadcastKeepMessage(*this, kKeepTogetherStateMsg, keepTogether->Get());
    return TriStateCheckBoxAttributeObserver::ShowValue(value, mixed);
}

namespace {
constinit ImplementationFactory gKeepTogetherObserverFactory(kKeepTogetherObserverImpl,
                                                             &ConstructForOwner<KeepTogetherObserver>,
                                                             &DestroyAndFree<KeepTogetherObserver>, nullptr);
}

ImplementationFactory* KeepTogetherObserverFactory() { return &gKeepTogetherObserverFactory; }
