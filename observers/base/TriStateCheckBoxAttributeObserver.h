// A check box observer that drives the control's tri-state interface (kTriStateIID) when the
// widget has one: a mixed selection shows the mixed state, and in ignore mode the user can
// click the control into the mixed state, which leaves the attribute unset.
#pragma once

#include "observers/base/CheckBoxAttributeObserver.h"

class TriStateCheckBoxAttributeObserver : public CheckBoxAttributeObserver {
public:
    explicit TriStateCheckBoxAttributeObserver(IDtUnknown* owner);
    ~TriStateCheckBoxAttributeObserver() override;

    void HandleChange(const MessageID& change, ISubject* subject, const InterfaceID& protocol, void* data) override;
    bool16 ShowValue(IDtUnknown* value, bool16 mixed) override;
    bool16 IsControlOn() override;

    MessageID LastStateChange() const { return fLastStateChange; }

private:
    // The change ID of the control's previous notification, recorded in ignore mode.
    MessageID fLastStateChange = 0;
};
