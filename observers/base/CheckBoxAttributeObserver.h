// Binds a two-state check box or radio button (kCheckBoxStateIID) to a boolean attribute;
// a mixed selection shows the box off.
#pragma once

#include "observers/base/AttributeObserver.h"
#include "vx/scrivel/IAttributeObserverData.h"

class CheckBoxAttributeObserver : public AttributeObserver {
public:
    explicit CheckBoxAttributeObserver(IDtUnknown* owner);
    ~CheckBoxAttributeObserver() override;

    bool16 ShowValue(IDtUnknown* value, bool16 mixed) override;
    bool16 WriteControlValue(IDtUnknown* valueInterface) override;

    // Whether the control is to be on for the attribute value.
    virtual bool16 ValueFromAttribute(IDtUnknown* value);  // 40
    virtual bool16 IsControlOn();                          // 41

    bool16 ShownState() const { return fShownState; }

protected:
    // ShowValue for a selection that is not mixed, through `box`, the control's check-box or
    // tri-state interface: writes the value unless the control shows it already, force show
    // is off and the control `showsMixed` not; true when it wrote.
    template <typename Box>
    bool16 ShowOnOrOff(Box& box, IAttributeObserverData& setup, IDtUnknown* value, bool16 showsMixed) {
        const bool16 on = ValueFromAttribute(value);
        if (on == fShownState && !setup.GetForceShow() && !showsMixed) return kFalse16;
        if (on) {
            box.Select(kTrue16, kTrue16);
        } else {
            box.Deselect(kTrue16, kTrue16);
        }
        fShownState = on;
        setup.SetForceShow(kFalse16);
        return kTrue16;
    }

    // The on/off state the control showed when last looked at; false after a mixed state.
    bool16 fShownState = kFalse16;
};
