/*
 * Binds the start/end box behaviour to the attribute for a paragraph's first lines; that class ID
 * is all it adds to KeepStartEndBoxObserver, besides its factory.
 */
#include "observers/keep/KeepFirstNLinesObserver.h"

#include "plugin/CorvalleID.h"
#include "plugin/FactoryAccessors.h"
#include "vx/FactoryFunctions.h"
#include "plugin/ImplementationFactory.h"
#include "vx/ids/VellixIDs.h"

KeepFirstNLinesObserver::KeepFirstNLinesObserver(IDtUnknown* owner)
    : KeepStartEndBoxObserver(owner, kKeepFirstNLinesAttributeBoss) {}

KeepFirstNLinesObserver::~KeepFirstNLinesObserver() = default;

namespace {
// Constant initialization makes the factory ready before dynamic initializers run, whatever their
// order.
constinit ImplementationFactory gKeepFirstNLinesObserverFactory(kKeepFirstNLinesObserverImpl,
                                                                &ConstructForOwner<KeepFirstNLinesObserver>,
                                                                &DestroyAndFree<KeepFirstNLinesObserver>, nullptr);
}

ImplementationFactory* KeepFirstNLinesObserverFactory() { return &gKeepFirstNLinesObserverFactory; }
