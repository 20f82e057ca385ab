// The number of next lines a paragraph keeps with (the box behind "Keep with Next:"),
// entirely by the edit-box rules.
#pragma once

#include "observers/base/EditBoxAttributeObserver.h"

class KeepWithNextNLinesObserver : public EditBoxAttributeObserver {
public:
    explicit KeepWithNextNLinesObserver(IDtUnknown* owner);
    ~KeepWithNextNLinesObserver() override;
};
