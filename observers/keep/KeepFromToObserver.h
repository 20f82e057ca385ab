// The "At Start/End of Paragraph" radio button: on when the selection keeps only lines at
// its start and end together (keep-all-lines false). It is enabled only while the
// selection keeps its lines together (kKeepTogetherStateMsg).
#pragma once

#include "observers/keep/KeepLinesRadioButtonObserver.h"

class KeepFromToObserver : public KeepLinesRadioButtonObserver {
public:
    explicit KeepFromToObserver(IDtUnknown* owner);
    ~KeepFromToObserver() override;

    // Only the button that is on writes: this one makes the attribute false.
    bool16 WriteControlValue(IDtUnknown* valueInterface) override;
    // On exactly when the keep-all-lines value is false.
    bool16 ValueFromAttribute(IDtUnknown* value) override;
};
