#include "observers/keep/KeepFromToObserver.h"

#include "observers/keep/KeepCoupling.h"
#include "plugin/CorvalleID.h"
#include "plugin/FactoryAccessors.h"
#include "plugin/FactoryFunctions.h"
#include "plugin/ImplementationFactory.h"
#include "vx/ids/VellixIDs.h"

KeepFromToObserver::KeepFromToObserver(IDtUnknown* owner) : TriStateCheckBoxAttributeObserver(owner) {
    SetKeepAttribute(*this, kKeepAllLinesAttributeBoss, kBoolAttrValueIID);
}

KeepFromToObserver::~KeepFromToObserver() = default;

void KeepFromToObserver::AutoAttach() {
    const InterfacePtr<ISubject> panel = AttachToKeepMessages(*this);
    TriStateCheckBoxAttributeObserver::AutoAttach();
}

void KeepFromToObserver::AutoDetach() {
    const InterfacePtr<ISubject> panel = DetachFromKeepMessages(*this);
    TriStateCheckBoxAttributeObserver::AutoDetach();
}

void KeepFromToObserver::HandleChange(const MessageID& change, ISubject* subject, const InterfaceID& protocol,
                                      void* data) {
    if (fBusyCount > 0) return;
    if (protocol == kCorvallePrefix && change == kKeepTogetherStateMsg) {
        if (const auto keepTogether = KeepMessageFlag(data)) EnableFromKeepMessage(*this, *keepTogether);
        return;
    }
    TriStateCheckBoxAttributeObserver::HandleChange(change, subject, protocol, data);
}

bool16 KeepFromToObserver::ValueFromAttribute(IDtUnknown* value) {
    InterfacePtr<IBoolAttrValue> keepAllLines(value, kBoolAttrValueIID);
    return ToBool16(keepAllLines && !keepAllLines->Get());
}

bool16 KeepFromToObserver::WriteControlValue(IDtUnknown* valueInterface) {
    bool16 state = kFalse16;
    InterfacePtr<IBoolAttrValue> value = ChosenButtonValue(*this, valueInterface, state);
    if (!value) return kFalse16;
    value->Set(kFalse16);
    return kTrue16;
}

namespace {
constinit ImplementationFactory gKeepFromToObserverFactory(kKeepFromToObserverImpl,
                                                           &ConstructForOwner<KeepFromToObserver>,
                                                           &DestroyAndFree<KeepFromToObserver>, nullptr);
}

ImplementationFactory* KeepFromToObserverFactory() { return &gKeepFromToObserverFactory; }
