/*
 * Keeps a check box's state in one place, CheckBoxState, and lets two interfaces change it. The
 * setters of both classes lead to CheckBoxState::ChangeState, which stores the new state and then
 * reports it; TriState gets there by querying the widget for the other interface. The flags decide
 * only what is reported: the state changes even when both are false.
 */
#include "widgets/CheckBoxState.h"

#include "vx/FaultInjection.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"
#include "widgets/ControlNotification.h"

namespace vellix {
namespace {
MessageID MessageFor(ITriState::State state) {
    switch (state) {
        case ITriState::State::kOn:
            return kControlTurnedOnMsg;
        case ITriState::State::kOff:
            return kControlTurnedOffMsg;
        // Mixed leaves the switch for the general message below, as does a value outside the
        // enumeration.
        case ITriState::State::kMixed:
            break;
    }
    return kControlValueChangedMsg;
}
}  // namespace

CheckBoxState::CheckBoxState(IDtUnknown* owner) : ImplementationOf(owner) {}

void CheckBoxState::Select(bool16 invalidate, bool16 notify) {
    vx::FaultPoint("Select");
    ChangeState(ITriState::State::kOn, invalidate, notify);
}

void CheckBoxState::Deselect(bool16 invalidate, bool16 notify) {
    ChangeState(ITriState::State::kOff, invalidate, notify);
}

void CheckBoxState::Toggle(bool16 invalidate, bool16 notify) {
    ChangeState(IsSelected() ? ITriState::State::kOff : ITriState::State::kOn, invalidate, notify);
}

void CheckBoxState::ChangeState(ITriState::State state, bool16 invalidate, bool16 notify) {
    if (state == fState) return;
    // Stored before the report, so that an observer asking for the state during the broadcast gets
    // the new one.
    fState = state;
    ReportControlChange(GetOwner(), invalidate, notify, MessageFor(state), {kCheckBoxStateIID, kTriStateIID});
}

TriState::TriState(IDtUnknown* owner) : ImplementationOf(owner) {}

void TriState::Select(bool16 invalidate, bool16 notify) {
    vx::FaultPoint("Select");
    Change(State::kOn, invalidate, notify);
}

void TriState::Deselect(bool16 invalidate, bool16 notify) { Change(State::kOff, invalidate, notify); }

void TriState::SetMixed(bool16 invalidate, bool16 notify) { Change(State::kMixed, invalidate, notify); }

ITriState::State TriState::GetState() {
    InterfacePtr<ICheckBoxState> owned(GetOwner());
    // The cast gives null for another implementation of the interface as well as for a missing
    // one; both read as off.
    auto* state = dynamic_cast<CheckBoxState*>(owned.get());
    return state ? state->GetState() : State::kOff;
}

void TriState::Change(State state, bool16 invalidate, bool16 notify) {
    InterfacePtr<ICheckBoxState> owned(GetOwner());
    if (auto* holder = dynamic_cast<CheckBoxState*>(owned.get())) holder->ChangeState(state, invalidate, notify);
}

}  // namespace vellix
