/*
 * Extends the check box observer to controls with a tri-state interface and falls back to the base
 * behaviour where the widget has none. ShowValue puts a mixed selection into the control's mixed
 * state and leaves other values to ShowOnOrOff. HandleChange watches the control's own
 * notifications in ignore mode, remembers the previous one, and turns an on-then-off sequence into
 * the mixed state before the base class handles the change.
 */
#include "observers/base/TriStateCheckBoxAttributeObserver.h"

#include "vx/ValueGuard.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/ids/VellixIDs.h"
#include "vx/scrivel/IAttributeObserverData.h"
#include "vx/widgets/IControlStates.h"

namespace {
// Blocks a subject's changes for the length of a scope, also when an exception passes.
class ChangesBlocked {
public:
    explicit ChangesBlocked(ISubject* subject) : fSubject(subject) {
        if (fSubject) fSubject->SetChangesBlocked(kTrue16);
    }
    // A copy would lift the block at its own end, while the first object still relies on it.
    ChangesBlocked(const ChangesBlocked&) = delete;
    ChangesBlocked& operator=(const ChangesBlocked&) = delete;
    ~ChangesBlocked() {
        if (fSubject) fSubject->SetChangesBlocked(kFalse16);
    }

private:
    // Not owned: in HandleChange the pointer that holds the subject is declared one scope further
    // out, so it outlives this object.
    ISubject* fSubject;
};
}  // namespace

TriStateCheckBoxAttributeObserver::TriStateCheckBoxAttributeObserver(IDtUnknown* owner)
    : CheckBoxAttributeObserver(owner) {
    InterfacePtr<ITriState> box(this);
    if (!box) return;
    InterfacePtr<IAttributeObserverData> setup(this);
    // The base constructor has already filled the whole record, so only the control interface is
    // replaced. HandleChange compares incoming protocols with this ID.
    if (setup) setup->SetControlIID(kTriStateIID);
}

TriStateCheckBoxAttributeObserver::~TriStateCheckBoxAttributeObserver() = default;

bool16 TriStateCheckBoxAttributeObserver::IsControlOn() {
    InterfacePtr<ITriState> box(this);
    if (!box) return CheckBoxAttributeObserver::IsControlOn();
    return box->IsSelected();
}

bool16 TriStateCheckBoxAttributeObserver::ShowValue(IDtUnknown* value, bool16 mixed) {
    InterfacePtr<ITriState> box(this);
    if (!box) return CheckBoxAttributeObserver::ShowValue(value, mixed);
    InterfacePtr<IAttributeObserverData> setup(this);
    if (!setup || setup->GetAttributeClass() == kInvalidClass) return kFalse16;
    fShownState = IsControlOn();
    if (mixed) {
        box->SetMixed(kTrue16, kTrue16);
        fShownState = kFalse16;
        // The remembered state is now off, so a following false would look already shown without
        // force show.
        setup->SetForceShow(kTrue16);
        return kFalse16;
    }
    // After the mixed state, the value is written again even if it did not change.
    return ShowOnOrOff(*box, *setup, value, box->IsMixed());
}

// In ignore mode, a first click that sends kControlTurnedOnMsg is only recorded. If the next
// notification is kControlTurnedOffMsg, the pair matches and the box becomes mixed instead of off.
// Changes that arrive while the observer is busy or detached are dropped, and are not recorded
// either.
void TriStateCheckBoxAttributeObserver::HandleChange(const MessageID& change, ISubject* subject,
                                                     const InterfaceID& protocol, void* data) {
    if (fBusyCount > 0 || !fAttached) return;
    InterfacePtr<IAttributeObserverData> setup(this);
    if (!setup) return;
    if (setup->GetIgnoreAllowed() && protocol == setup->GetControlIID()) {
        InterfacePtr<ITriState> box(this);
        if (box) {
            const ValueGuard<std::uint32_t> restoreBusy(fBusyCount, fBusyCount);
            SetBusy(kTrue16);
            {
                InterfacePtr<ISubject> controlSubject(this);
                {
                    // Keeps SetMixed from announcing a further change from inside the handling of
                    // this one. The block ends with the inner scope, before the change is
                    // recorded.
                    const ChangesBlocked blocked(controlSubject.get());
                    // A turn-off right after a turn-on becomes the mixed state: unset.
                    if (change == kControlTurnedOffMsg && fLastStateChange == kControlTurnedOnMsg) {
                        box->SetMixed(kTrue16, kTrue16);
                    }
                }
                // Recorded only after the comparison above, which needs the previous change.
                fLastStateChange = change;
            }
            SetBusy(kFalse16);
        }
    }
    // Runs last, so the base class finds the control in its final state, mixed included.
    AttributeObserver::HandleChange(change, subject, protocol, data);
}
