/*
 * Stores the settings that tie an observer's control to an attribute: which interfaces and class
 * to use, what to apply, and the range and scale of the number. An observer fills them in one step
 * through SetUp or singly through the setters, then queries them when it reads or writes.
 * KeepLinesRadioButtonObserver, for one, takes its value interface and range from here. Values are
 * stored as given, with no check between them.
 */
#include "scrivel/AttributeObserverData.h"

namespace scrivel {

AttributeObserverData::AttributeObserverData(IDtUnknown* owner) : ImplementationOf(owner) {}

void AttributeObserverData::SetControlIID(const InterfaceID& iid) { fControlIID = iid; }
InterfaceID AttributeObserverData::GetControlIID() { return fControlIID; }

void AttributeObserverData::SetAttributeClass(const ClassID& classID) { fAttributeClass = classID; }
ClassID AttributeObserverData::GetAttributeClass() { return fAttributeClass; }

void AttributeObserverData::SetValueIID(const InterfaceID& iid) { fValueIID = iid; }
InterfaceID AttributeObserverData::GetValueIID() { return fValueIID; }

void AttributeObserverData::SetApplyID(const ApplyID& applyID) { fApplyID = applyID; }
ApplyID AttributeObserverData::GetApplyID() { return fApplyID; }

// A minimum above the maximum is accepted here; a range test such as the one in WriteChosenValue
// would then refuse the numbers between.
void AttributeObserverData::SetMinimum(double minimum) { fMinimum = minimum; }
DtReal AttributeObserverData::GetMinimum() { return fMinimum; }

void AttributeObserverData::SetMaximum(double maximum) { fMaximum = maximum; }
DtReal AttributeObserverData::GetMaximum() { return fMaximum; }

void AttributeObserverData::SetScale(double scale) { fScale = scale; }
DtReal AttributeObserverData::GetScale() { return fScale; }

// The record's three flags are the observer's own business: whether the target is
// read-only and whether it allows ignore mode are learnt from each target shown, so they
// stay as they are until set.
void AttributeObserverData::SetUp(const AttributeObserverSetup* setup) {
    // A null setup changes nothing, so earlier settings survive.
    if (!setup) return;
    // The fields are copied one by one and the pointer is not kept, so the caller's record may be
    // a temporary. Each copied field is overwritten, even one set singly before: a maximum given
    // through SetMaximum is lost if SetUp follows it.
    fControlIID = setup->fControlIID;
    fAttributeClass = setup->fAttributeClass;
    fValueIID = setup->fValueIID;
    fApplyID = setup->fApplyID;
    fMinimum = setup->fMinimum;
    fMaximum = setup->fMaximum;
    fScale = setup->fScale;
    fForceShow = setup->fForceShow;
    fReserved = setup->fReserved;
}

void AttributeObserverData::SetForceShow(bool16 forceShow) { fForceShow = forceShow; }
bool16 AttributeObserverData::GetForceShow() { return fForceShow; }

void AttributeObserverData::SetReserved(std::uint32_t reserved) { fReserved = reserved; }
std::uint32_t AttributeObserverData::GetReserved() { return fReserved; }

// SetUp does not reset this flag, so it describes the last target for which it was set.
void AttributeObserverData::SetTargetReadOnly(bool16 readOnly) { fTargetReadOnly = readOnly; }
bool16 AttributeObserverData::GetTargetReadOnly() { return fTargetReadOnly; }

// Also outside SetUp: binding the observer to another attribute leaves the flag as it was.
void AttributeObserverData::SetIgnoreAllowed(bool16 ignoreAllowed) { fIgnoreAllowed = ignoreAllowed; }
bool16 AttributeObserverData::GetIgnoreAllowed() { return fIgnoreAllowed; }

}  // namespace scrivel
