#include "observers/keep/KeepAllLinesObserver.h"

#include "observers/keep/KeepCoupling.h"
#include "plugin/CorvalleID.h"
#include "plugin/FactoryAccessors.h"
#include "plugin/FactoryFunctions.h"
#include "plugin/ImplementationFactory.h"
#include "vx/ids/VellixIDs.h"

KeepAllLinesObserver::KeepAllLinesObserver(IDtUnknown* owner) : TriStateCheckBoxAttributeObserver(owner) {
    SetKeepAttribute(*this, kKeepAllLinesAttributeBoss, kBoolAttrValueIID);
}

KeepAllLinesObserver::~KeepAllLinesObserver() = default;

void KeepAllLinesObserver::AutoAttach() {
    const InterfacePtr<ISubject> panel = AttachToKeepMessages(*this);
    TriStateCheckBoxAttributeObserver::AutoAttach();
}

void KeepAllLinesObserver::AutoDetach() {
    const InterfacePtr<ISubject> panel = DetachFromKeepMessages(*this);
    TriStateCheckBoxAttributeObserver::AutoDetach();
}

void KeepAllLinesObserver::HandleChange(const MessageID& change, ISubject* subject, const InterfaceID& protocol,
                                        void* data) {
    if (fBusyCount > 0) return;
    if (protocol == kCorvallePrefix && change == kKeepTogetherStateMsg) {
        if (const auto keepTogether = KeepMessageFlag(data)) EnableFromKeepMessage(*this, *keepTogether);
        return;
    }
    TriStateCheckBoxAttributeObserver::HandleChange(change, subject, protocol, data);
}

bool16 KeepAllLinesObserver::ShowValue(IDtUnknown* value, bool16 mixed) {
    InterfacePtr<IBoolAttrValue> keepAllLines(value, kBoolAttrValueIID);
    InterfacePtr<ISubject> panel;
    if (keepAllLines) panel = BroadcastKeepMessage(*this, kStartEndModeMsg, ToBool16(!keepAllLines->Get()));
    return TriStateCheckBoxAttributeObserver::ShowValue(value, mixed);
}

bool16 KeepAllLinesObserver::WriteControlValue(IDtUnknown* valueInterface) {
    bool16 state = kFalse16;
    InterfacePtr<IBoolAttrValue> value = ChosenButtonValue(*this, valueInterface, state);
    if (!value) return kFalse16;
    value->Set(state);
    return kTrue16;
}

namespace {
constinit ImplementationFactory gKeepAllLinesObserverFactory(kKeepAllLinesObserverImpl,
                                                             &ConstructForOwner<KeepAllLinesObserver>,
                                                             &DestroyAndFree<KeepAllLinesObserver>, nullptr);
}

ImplementationFactory* KeepAllLinesObserverFactory() { return &gKeepAllLinesObserverFactory; }
