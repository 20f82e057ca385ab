#include "observers/keep/KeepLastNLinesObserver.h"

#include "observers/keep/KeepCoupling.h"
#include "plugin/CorvalleID.h"
#include "plugin/FactoryAccessors.h"
#include "plugin/FactoryFunctions.h"
#include "plugin/ImplementationFactory.h"
#include "vx/ids/VellixIDs.h"

KeepLastNLinesObserver::KeepLastNLinesObserver(IDtUnknown* owner) : EditBoxAttributeObserver(owner) {
    SetKeepAttribute(*this, kKeepLastNLinesAttributeBoss, kInt16AttrValueIID);
}

KeepLastNLinesObserver::~KeepLastNLinesObserver() = default;

void KeepLastNLinesObserver::AutoAttach() {
    const InterfacePtr<ISubject> panel = AttachToKeepMessages(*this);
    EditBoxAttributeObserver::AutoAttach();
}

void KeepLastNLinesObserver::AutoDetach() {
    const InterfacePtr<ISubject> panel = DetachFromKeepMessages(*this);
    EditBoxAttributeObserver::AutoDetach();
}

void KeepLastNLinesObserver::HandleChange(const MessageID& change, ISubject* subject, const InterfaceID& protocol,
                                          void* data) {
    if (fBusyCount > 0) return;
    if (HandleStartEndBoxMessage(*this, fStartEndMode, change, protocol, data)) return;
    EditBoxAttributeObserver::HandleChange(change, subject, protocol, data);
}

bool16 KeepLastNLinesObserver::UpdateFromTarget(IAttributeTarget* target) {
    return UpdateStartEndBox(*this, fStartEndMode, target);
}

namespace {
constinit ImplementationFactory gKeepLastNLinesObserverFactory(kKeepLastNLinesObserverImpl,
                                                               &ConstructForOwner<KeepLastNLinesObserver>,
                                                               &DestroyAndFree<KeepLastNLinesObserver>, nullptr);
}

ImplementationFactory* KeepLastNLinesObserverFactory() { return &gKeepLastNLinesObserverFactory; }
