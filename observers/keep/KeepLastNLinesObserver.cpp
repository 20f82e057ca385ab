/*
 * Binds the shared start/end box to the last-lines attribute and registers the result; the mode
 * tracking, enabling and number handling are inherited from KeepStartEndBoxObserver.
 */
#include "observers/keep/KeepLastNLinesObserver.h"

#include "plugin/CorvalleID.h"
#include "plugin/FactoryAccessors.h"
#include "vx/FactoryFunctions.h"
#include "plugin/ImplementationFactory.h"
#include "vx/ids/VellixIDs.h"

KeepLastNLinesObserver::KeepLastNLinesObserver(IDtUnknown* owner)
    : KeepStartEndBoxObserver(owner, kKeepLastNLinesAttributeBoss) {}

KeepLastNLinesObserver::~KeepLastNLinesObserver() = default;

namespace {
// constinit matters because ThreadFactoryList writes fNext during dynamic initialization: a node
// constructed later than that would reset its link to null and cut the list.
constinit ImplementationFactory gKeepLastNLinesObserverFactory(kKeepLastNLinesObserverImpl,
                                                               &ConstructForOwner<KeepLastNLinesObserver>,
                                                               &DestroyAndFree<KeepLastNLinesObserver>, nullptr);
}

ImplementationFactory* KeepLastNLinesObserverFactory() { return &gKeepLastNLinesObserverFactory; }
