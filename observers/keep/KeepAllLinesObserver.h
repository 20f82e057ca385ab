// The "All Lines in Paragraph" radio button: on when the selection keeps all its lines
// together. Each time it shows a value it tells the start/end boxes whether the selection
// is in start/end mode (kStartEndModeMsg); it is enabled only while the selection keeps
// its lines together (kKeepTogetherStateMsg).
#pragma once

#include "observers/keep/KeepLinesRadioButtonObserver.h"

class KeepAllLinesObserver : public KeepLinesRadioButtonObserver {
public:
    explicit KeepAllLinesObserver(IDtUnknown* owner);
    ~KeepAllLinesObserver() override;

    bool16 ShowValue(IDtUnknown* value, bool16 mixed) override;
    // Only the button that is on writes: this one makes the attribute true.
    bool16 WriteControlValue(IDtUnknown* valueInterface) override;
};
