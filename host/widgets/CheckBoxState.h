// The state of a check box, radio button or title check box: off, on or mixed. The
// two-state interface (kCheckBoxStateIID) owns the state; the tri-state interface
// (kTriStateIID) of the same widget finds it through the widget and acts on it. Every
// change is broadcast under both interfaces, kCheckBoxStateIID first:
// kControlTurnedOnMsg when the control becomes on, kControlTurnedOffMsg when it becomes
// off, and kControlValueChangedMsg when it becomes mixed, which is neither. Setting the
// state the control already has changes nothing and broadcasts nothing.
#pragma once

#include "vx/ImplementationOf.h"
#include "vx/widgets/IControlStates.h"

namespace vellix {

class CheckBoxState final : public ImplementationOf<ICheckBoxState> {
public:
    explicit CheckBoxState(IDtUnknown* owner);

    void Select(bool16 invalidate, bool16 notify) override;
    void Deselect(bool16 invalidate, bool16 notify) override;
    // Off and mixed become on; on becomes off.
    void Toggle(bool16 invalidate, bool16 notify) override;
    bool16 IsSelected() override { return ToBool16(fState == ITriState::State::kOn); }

    ITriState::State GetState() const { return fState; }
    void ChangeState(ITriState::State state, bool16 invalidate, bool16 notify);

private:
    ITriState::State fState = ITriState::State::kOff;
};

// Without a CheckBoxState on its widget it holds no state: it reads as off and ignores
// changes.
class TriState final : public ImplementationOf<ITriState> {
public:
    explicit TriState(IDtUnknown* owner);

    void Select(bool16 invalidate, bool16 notify) override;
    void Deselect(bool16 invalidate, bool16 notify) override;
    void SetMixed(bool16 invalidate, bool16 notify) override;
    State GetState() override;
    bool16 IsSelected() override { return ToBool16(GetState() == State::kOn); }
    bool16 IsDeselected() override { return ToBool16(GetState() == State::kOff); }
    bool16 IsMixed() override { return ToBool16(GetState() == State::kMixed); }

private:
    void Change(State state, bool16 invalidate, bool16 notify);
};

}  // namespace vellix
