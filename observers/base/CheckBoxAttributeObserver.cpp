/*
 * Shows a boolean attribute in a check box and writes the box's state back to the attribute. The
 * constructor fills the setup data that later calls read. ShowValue reads the box into
 * fShownState, then either turns it off for a mixed selection or hands over to ShowOnOrOff, which
 * compares that state with the attribute. WriteControlValue goes the other way and changes nothing
 * when an interface is absent.
 */
#include "observers/base/CheckBoxAttributeObserver.h"

#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IAttributeObserverData.h"
#include "vx/text/IAttrValues.h"
#include "vx/widgets/IControlStates.h"

namespace {
// Tolerance of the range test on the control's value.
constexpr double kRangeTolerance = 1e-8;
}  // namespace

CheckBoxAttributeObserver::CheckBoxAttributeObserver(IDtUnknown* owner) : AttributeObserver(owner) {
    InterfacePtr<IAttributeObserverData> setup(this);
    if (!setup) return;
    AttributeObserverSetup record{};
    record.fControlIID = kCheckBoxStateIID;
    // No attribute is bound here, and ShowValue returns early until a class is set in the setup
    // data.
    record.fAttributeClass = kInvalidClass;
    record.fValueIID = kBoolAttrValueIID;
    record.fApplyID = kDefaultApplyID;
    record.fMinimum = 0.0;
    record.fMaximum = 1.0;
    record.fScale = 1.0;
    record.fForceShow = kTrue16;
    setup->SetUp(&record);
}

CheckBoxAttributeObserver::~CheckBoxAttributeObserver() = default;

bool16 CheckBoxAttributeObserver::ValueFromAttribute(IDtUnknown* value) {
    InterfacePtr<IBoolAttrValue> attribute(value);
    return attribute ? attribute->Get() : kFalse16;
}

bool16 CheckBoxAttributeObserver::IsControlOn() {
    InterfacePtr<ICheckBoxState> box(this);
    return box ? box->IsSelected() : kFalse16;
}

bool16 CheckBoxAttributeObserver::ShowValue(IDtUnknown* value, bool16 mixed) {
    InterfacePtr<ICheckBoxState> box(this);
    if (!box) return kFalse16;
    InterfacePtr<IAttributeObserverData> setup(this);
    if (!setup || setup->GetAttributeClass() == kInvalidClass) return kFalse16;
    // Read afresh, since the box may have changed since the last call and ShowOnOrOff skips the
    // write when the states match.
    fShownState = IsControlOn();
    if (mixed) {
        if (fShownState) {
            box->Deselect(kTrue16, kTrue16);
            fShownState = kFalse16;
            // The box now looks the same as for false. Force show makes the next unmixed value be
            // written even if it is false and equals fShownState.
            setup->SetForceShow(kTrue16);
        }
        return kFalse16;
    }
    return ShowOnOrOff(*box, *setup, value, kFalse16);
}

bool16 CheckBoxAttributeObserver::WriteControlValue(IDtUnknown* valueInterface) {
    InterfacePtr<IAttributeObserverData> setup(this);
    if (!setup) return kFalse16;
    InterfacePtr<IBoolAttrValue> value(valueInterface, setup->GetValueIID());
    if (!value) return kFalse16;
    const bool16 on = IsControlOn();
    // The state is compared as a number: off is 0 and on is 1, so the constructor's range of 0 to
    // 1 admits both.
    if (on < setup->GetMinimum() - kRangeTolerance || on > setup->GetMaximum() + kRangeTolerance) return kFalse16;
    value->Set(on);
    return kTrue16;
}
