// The value interfaces of text attribute objects (set at slot 3, get at slot 4).
#pragma once

#include "vx/IDtUnknown.h"

// In this interface and the two below, Set must stay declared before Get: the order fixes their
// slots, and callers built against it would otherwise reach the wrong method.
class IBoolAttrValue : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kBoolAttrValueIID;

    virtual void Set(bool16 value) = 0;  // 3
    virtual bool16 Get() = 0;            // 4
};

class IInt16AttrValue : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kInt16AttrValueIID;

    // Narrower than the 32-bit numbers that selections carry: 40000 does not fit, so
    // WriteAttributeValue answers false for it.
    virtual void Set(std::int16_t value) = 0;  // 3
    virtual std::int16_t Get() = 0;            // 4
};

class IEnumAttrValue : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kEnumAttrValueIID;

    virtual void Set(std::int32_t value) = 0;  // 3
    virtual std::int32_t Get() = 0;            // 4
};
