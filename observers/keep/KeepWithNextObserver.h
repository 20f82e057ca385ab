// A keep-with-next check box bound to no attribute: it stays off and disabled and applies
// nothing, wherever a view uses it.
#pragma once

#include "observers/base/TriStateCheckBoxAttributeObserver.h"

class KeepWithNextObserver : public TriStateCheckBoxAttributeObserver {
public:
    explicit KeepWithNextObserver(IDtUnknown* owner);
    ~KeepWithNextObserver() override;

    bool16 WriteControlValue(IDtUnknown* valueInterface) override;
    bool16 ValueFromAttribute(IDtUnknown* value) override;
};
