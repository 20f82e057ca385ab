// Binds a two-state check box or radio button (kCheckBoxStateIID) to a boolean attribute;
// a mixed selection shows the box off.
#pragma once

#include "observers/base/AttributeObserver.h"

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
    // The on/off state the control showed when last looked at; false after a mixed state.
    bool16 fShownState = kFalse16;
};
