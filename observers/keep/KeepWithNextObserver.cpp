/*
 * Gives the tri-state check box an empty binding and answers false in both directions, so that the
 * control neither reads nor changes an attribute. The class is still registered like the other
 * observers, which lets views go on naming its implementation.
 */
#include "observers/keep/KeepWithNextObserver.h"

#include "observers/keep/KeepCoupling.h"
#include "plugin/CorvalleID.h"
#include "plugin/FactoryAccessors.h"
#include "vx/FactoryFunctions.h"
#include "plugin/ImplementationFactory.h"
#include "vx/ids/VellixIDs.h"

KeepWithNextObserver::KeepWithNextObserver(IDtUnknown* owner) : TriStateCheckBoxAttributeObserver(owner) {
    // No attribute class: the base leaves the control disabled and creates no attribute.
    SetKeepAttribute(*this, kInvalidClass, kCheckBoxStateIID);
}

KeepWithNextObserver::~KeepWithNextObserver() = default;

// The argument is ignored, so even a valid value interface is left as it was.
bool16 KeepWithNextObserver::WriteControlValue(IDtUnknown*) { return kFalse16; }

// Any value reads as off, null included.
bool16 KeepWithNextObserver::ValueFromAttribute(IDtUnknown*) { return kFalse16; }

namespace {
constinit ImplementationFactory gKeepWithNextObserverFactory(kKeepWithNextObserverImpl,
                                                             &ConstructForOwner<KeepWithNextObserver>,
                                                             &DestroyAndFree<KeepWithNextObserver>, nullptr);
}

ImplementationFactory* KeepWithNextObserverFactory() { return &gKeepWithNextObserverFactory; }
