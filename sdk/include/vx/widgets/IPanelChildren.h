// The children of a panel widget (kPanelChildrenIID), in stored order. The panel holds a
// reference on each child.
#pragma once

#include "vx/IDtUnknown.h"

class IPanelChildren : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kPanelChildrenIID;

    virtual std::int32_t Length() = 0;                      // 3
    // The child at `index`, not referenced; null outside the list.
    virtual IDtUnknown* GetChild(std::int32_t index) = 0;   // 4
    // Takes a reference on the child and makes this panel its parent.
    virtual void AddChild(IDtUnknown* child) = 0;           // 5
    virtual void RemoveChild(std::int32_t index) = 0;       // 6
    // The descendant with that widget ID, searched depth first, not referenced; or null.
    virtual IDtUnknown* FindWidget(WidgetID widget) = 0;    // 7
};
