/*
 * Turns the panel's keep-together message into the button's enabled state, and passes other
 * changes to the tri-state check box. For writing, it offers derived classes one routine that
 * checks the control state against the setup record before it touches the attribute value.
 */
#include "observers/keep/KeepLinesRadioButtonObserver.h"

#include "observers/keep/KeepCoupling.h"
#include "plugin/CorvalleID.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IAttributeObserverData.h"

namespace {
// Tolerance of the range test on the button's state.
constexpr double kRangeTolerance = 1e-8;
}  // namespace

KeepLinesRadioButtonObserver::KeepLinesRadioButtonObserver(IDtUnknown* owner)
    : TriStateCheckBoxAttributeObserver(owner) {
    SetKeepAttribute(*this, kKeepAllLinesAttributeBoss, kBoolAttrValueIID);
}

KeepLinesRadioButtonObserver::~KeepLinesRadioButtonObserver() = default;

void KeepLinesRadioButtonObserver::AutoAttach() {
    // The subject pointer is held in a local so that it lasts until the base class has attached as
    // well.
    const InterfacePtr<ISubject> panel = AttachToKeepMessages(*this);
    TriStateCheckBoxAttributeObserver::AutoAttach();
}

void KeepLinesRadioButtonObserver::AutoDetach() {
    const InterfacePtr<ISubject> panel = DetachFromKeepMessages(*this);
    TriStateCheckBoxAttributeObserver::AutoDetach();
}

void KeepLinesRadioButtonObserver::HandleChange(const MessageID& change, ISubject* subject, const InterfaceID& protocol,
                                                void* data) {
    // A change that arrives while the count is above zero is dropped, not queued, and that
    // includes the private message.
    if (fBusyCount > 0) return;
    // The message ends here even when its data yields no flag, so the base never has to interpret
    // a private ID.
    if (protocol == kCorvallePrefix && change == kKeepTogetherStateMsg) {
        if (const auto keepTogether = KeepMessageFlag(data)) EnableFromKeepMessage(*this, *keepTogether);
        return;
    }
    TriStateCheckBoxAttributeObserver::HandleChange(change, subject, protocol, data);
}

bool16 KeepLinesRadioButtonObserver::WriteChosenValue(IDtUnknown* valueInterface, bool16 keepAllLines) {
    InterfacePtr<IAttributeObserverData> setup(this);
    if (!setup) return kFalse16;
    InterfacePtr<IBoolAttrValue> value(valueInterface, setup->GetValueIID());
    if (!value) return kFalse16;
    const bool16 state = IsControlOn();
    // The on/off state is tested as a number, 0 or 1. With a range of 0 to 1 both pass; with a
    // maximum of 0 an on button gives 1, above 0 + 1e-8, and is refused.
    const double number = state;
    if (number < setup->GetMinimum() - kRangeTolerance || number > setup->GetMaximum() + kRangeTolerance) {
        return kFalse16;
    }
    // A button that is off applies nothing: only the chosen one of the pair writes.
    if (state == kFalse16) return kFalse16;
    // Reached only after each check has passed, so a false answer means that the value was not
    // modified.
    value->Set(keepAllLines);
    return kTrue16;
}
