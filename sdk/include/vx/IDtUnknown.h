// The root of every host interface: an object's interfaces share one reference count.
#pragma once

#include "vx/Types.h"

class IDtUnknown {
public:
    // The same object's interface of that ID with a reference added, or null.
    virtual IDtUnknown* QueryInterface(InterfaceID iid) = 0;
    virtual void AddRef() = 0;
    virtual void Release() = 0;

protected:
    // Interfaces are never deleted through: the object's owner ends its implementations.
    ~IDtUnknown() = default;
};
