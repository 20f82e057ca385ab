// The popup menu of a panel (kPanelMenuDataIID).
#pragma once

#include "vx/DtString.h"
#include "vx/IDtUnknown.h"

class IPanelMenuData : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kPanelMenuDataIID;

    virtual void SetMenuName(const DtString& name, bool16 invalidate, bool16 notify) = 0;  // 3
    // Returns a reference, not a copy; a later SetMenuName may change what it shows, so copy the
    // name to keep it.
    virtual const DtString& GetMenuName() = 0;                                             // 4
};
