/*
 * Binds a plain edit box to the next-lines attribute and registers it. Unlike the start/end boxes
 * it adds no handling of the private messages, so neither the keep-together state nor the
 * start/end mode is consulted here.
 */
#include "observers/keep/KeepWithNextNLinesObserver.h"

#include "observers/keep/KeepCoupling.h"
#include "plugin/CorvalleID.h"
#include "plugin/FactoryAccessors.h"
#include "vx/FactoryFunctions.h"
#include "plugin/ImplementationFactory.h"
#include "vx/ids/VellixIDs.h"

KeepWithNextNLinesObserver::KeepWithNextNLinesObserver(IDtUnknown* owner) : EditBoxAttributeObserver(owner) {
    // The value interface is the 16-bit integer one, which has to match the type that the
    // attribute stores.
    SetKeepAttribute(*this, kKeepWithNextNLinesAttributeBoss, kInt16AttrValueIID);
}

KeepWithNextNLinesObserver::~KeepWithNextNLinesObserver() = default;

namespace {
constinit ImplementationFactory gKeepWithNextNLinesObserverFactory(kKeepWithNextNLinesObserverImpl,
                                                                   &ConstructForOwner<KeepWithNextNLinesObserver>,
                                                                   &DestroyAndFree<KeepWithNextNLinesObserver>,
                                                                   nullptr);
}

ImplementationFactory* KeepWithNextNLinesObserverFactory() { return &gKeepWithNextNLinesObserverFactory; }
