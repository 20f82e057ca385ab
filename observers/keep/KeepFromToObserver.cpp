/*
 * Supplies the two directions of the button's inverted mapping and puts its factory node where the
 * registration pass finds it. Reading turns a false attribute into an on button, and writing hands
 * false to the shared WriteChosenValue, so a value written here reads back as on.
 */
#include "observers/keep/KeepFromToObserver.h"

#include "plugin/CorvalleID.h"
#include "plugin/FactoryAccessors.h"
#include "vx/FactoryFunctions.h"
#include "plugin/ImplementationFactory.h"
#include "vx/ids/VellixIDs.h"
#include "vx/text/IAttrValues.h"

KeepFromToObserver::KeepFromToObserver(IDtUnknown* owner) : KeepLinesRadioButtonObserver(owner) {}

KeepFromToObserver::~KeepFromToObserver() = default;

// A missing boolean value counts as off, because the pointer is tested before Get: false gives on,
// true gives off, no value gives off.
bool16 KeepFromToObserver::ValueFromAttribute(IDtUnknown* value) {
    InterfacePtr<IBoolAttrValue> keepAllLines(value);
    return ToBool16(keepAllLines && !keepAllLines->Get());
}

bool16 KeepFromToObserver::WriteControlValue(IDtUnknown* valueInterface) {
    return WriteChosenValue(valueInterface, kFalse16);
}

namespace {
constinit ImplementationFactory gKeepFromToObserverFactory(kKeepFromToObserverImpl,
                                                           &ConstructForOwner<KeepFromToObserver>,
                                                           &DestroyAndFree<KeepFromToObserver>, nullptr);
}

ImplementationFactory* KeepFromToObserverFactory() { return &gKeepFromToObserverFactory; }
