// What the two keep-lines radio buttons ("All Lines in Paragraph" and "At Start/End of
// Paragraph") share: both edit the keep-all-lines attribute, attach to the private messages
// and are enabled only while the selection keeps its lines together
// (kKeepTogetherStateMsg). Only the button that is on applies anything. This class adds no
// operation to the tri-state check box's table.
#pragma once

#include "observers/base/TriStateCheckBoxAttributeObserver.h"

class KeepLinesRadioButtonObserver : public TriStateCheckBoxAttributeObserver {
public:
    ~KeepLinesRadioButtonObserver() override;

    void HandleChange(const MessageID& change, ISubject* subject, const InterfaceID& protocol, void* data) override;
    void AutoAttach() override;
    void AutoDetach() override;

protected:
    explicit KeepLinesRadioButtonObserver(IDtUnknown* owner);

    // The buttons' WriteControlValue: when this button is on and its state is in range,
    // sets the new attribute to `keepAllLines`, the value the button stands for, and
    // answers true; otherwise leaves the attribute alone and answers false.
    bool16 WriteChosenValue(IDtUnknown* valueInterface, bool16 keepAllLines);
};
