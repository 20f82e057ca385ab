// The number of lines kept together at the end of a paragraph (the box behind "End:").
// The box is enabled only while the selection keeps its lines together and is in
// start/end mode.
#pragma once

#include "observers/keep/KeepStartEndBoxObserver.h"

class KeepLastNLinesObserver : public KeepStartEndBoxObserver {
public:
    explicit KeepLastNLinesObserver(IDtUnknown* owner);
    ~KeepLastNLinesObserver() override;
};
