/*
 * Couples the radio button for keeping all lines to the start/end boxes. Showing a value first
 * broadcasts the start/end mode on the panel's subject and then lets the base class update the
 * button; writing passes true to the base class's WriteChosenValue.
 */
#include "observers/keep/KeepAllLinesObserver.h"

#include "observers/keep/KeepCoupling.h"
#include "plugin/CorvalleID.h"
#include "plugin/FactoryAccessors.h"
#include "vx/FactoryFunctions.h"
#include "plugin/ImplementationFactory.h"
#include "vx/ids/VellixIDs.h"

KeepAllLinesObserver::KeepAllLinesObserver(IDtUnknown* owner) : KeepLinesRadioButtonObserver(owner) {}

KeepAllLinesObserver::~KeepAllLinesObserver() = default;

bool16 KeepAllLinesObserver::ShowValue(IDtUnknown* value, bool16 mixed) {
    InterfacePtr<IBoolAttrValue> keepAllLines(value);
    InterfacePtr<ISubject> panel;
    // The flag is the attribute inverted: true sends false, as start/end mode is then off. It is
    // sent for a mixed selection too, but not without a value. The returned subject stays held
    // until the base class has shown the value.
    if (keepAllLines) panel = BroadcastKeepMessage(*this, kStartEndModeMsg, ToBool16(!keepAllLines->Get()));
    return KeepLinesRadioButtonObserver::ShowValue(value, mixed);
}

bool16 KeepAllLinesObserver::WriteControlValue(IDtUnknown* valueInterface) {
    return WriteChosenValue(valueInterface, kTrue16);
}

namespace {
constinit ImplementationFactory gKeepAllLinesObserverFactory(kKeepAllLinesObserverImpl,
                                                             &ConstructForOwner<KeepAllLinesObserver>,
                                                             &DestroyAndFree<KeepAllLinesObserver>, nullptr);
}

ImplementationFactory* KeepAllLinesObserverFactory() { return &gKeepAllLinesObserverFactory; }
