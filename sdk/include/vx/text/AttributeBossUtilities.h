// Helpers over text attribute objects.
#pragma once

#include "vx/IDtUnknown.h"

class AttributeBossUtilities {
public:
    // True when both are attributes of the same class carrying the same value.
    static bool16 AttrCompletelyEqual(IDtUnknown* first, IDtUnknown* second);
};
