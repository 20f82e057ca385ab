// The number of lines kept together at the start of a paragraph (the box behind "Start:").
// The box is enabled only while the selection keeps its lines together and is in
// start/end mode.
#pragma once

#include "observers/keep/KeepStartEndBoxObserver.h"

class KeepFirstNLinesObserver : public KeepStartEndBoxObserver {
public:
    explicit KeepFirstNLinesObserver(IDtUnknown* owner);
    ~KeepFirstNLinesObserver() override;
};
