#include "observers/keep/KeepFirstNLinesObserver.h"

#include "observers/keep/KeepCoupling.h"
#include "plugin/CorvalleID.h"
#include "plugin/FactoryAccessors.h"
#include "plugin/FactoryFunctions.h"
#include "plugin/ImplementationFactory.h"
#include "vx/ids/VellixIDs.h"

KeepFirstNLinesObserver::KeepFirstNLinesObserver(IDtUnknown* owner) : EditBoxAttributeObserver(owner) {
    SetKeepAttribute(*this, kKeepFirstNLinesAttributeBoss, kInt16AttrValueIID);
}

KeepFirstNLinesObserver::~KeepFirstNLinesObserver() = default;

void KeepFirstNLinesObserver::AutoAttach() {
    const InterfacePtr<ISubject> panel = AttachToKeepMessages(*this);
    EditBoxAttributeObserver::AutoAttach();
}

void KeepFirstNLinesObserver::AutoDetach() {
    const InterfacePtr<ISubject> panel = DetachFromKeepMessages(*this);
    EditBoxAttributeObserver::AutoDetach();
}

void KeepFirstNLinesObserver::HandleChange(const MessageID& change, ISubject* subject, const InterfaceID& protocol,
                                           void* data) {
    if (fBusyCount > 0) return;
    if (HandleStartEndBoxMessage(*this, fStartEndMode, change, protocol, data)) return;
    EditBoxAttributeObserver::HandleChange(change, subject, protocol, data);
}

bool16 KeepFirstNLinesObserver::UpdateFromTarget(IAttributeTarget* target) {
    return UpdateStartEndBox(*this, fStartEndMode, target);
}

namespace {
constinit ImplementationFactory gKeepFirstNLinesObserverFactory(kKeepFirstNLinesObserverImpl,
                                                                &ConstructForOwner<KeepFirstNLinesObserver>,
                                                                &DestroyAndFree<KeepFirstNLinesObserver>, nullptr);
}

ImplementationFactory* KeepFirstNLinesObserverFactory() { return &gKeepFirstNLinesObserverFactory; }
