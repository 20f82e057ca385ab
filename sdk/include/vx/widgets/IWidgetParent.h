// A widget's place in the widget hierarchy (kWidgetParentIID).
#pragma once

#include "vx/IDtUnknown.h"

class IWidgetParent : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kWidgetParentIID;

    // The interface `iid` of the nearest ancestor that has it, referenced, or null.
    virtual IDtUnknown* QueryParentFor(const InterfaceID& iid) = 0;  // 3
    // The parent widget, not referenced; null at the root.
    virtual IDtUnknown* GetParent() = 0;            // 4
    virtual void SetParent(IDtUnknown* parent) = 0;  // 5
};
