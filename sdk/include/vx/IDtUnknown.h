// The root of every host interface: an object's interfaces share one reference count.
#pragma once

#include "vx/Types.h"
#include "vx/ids/VellixIDs.h"

class IDtUnknown {
public:
    // Every object answers the root ID with its root interface.
    static constexpr InterfaceID kIID = kRootIID;

    // The same object's interface of that ID with a reference added, or null.
    virtual IDtUnknown* QueryInterface(InterfaceID iid) = 0;
    virtual void AddRef() = 0;
    virtual void Release() = 0;

protected:
    // Interfaces are never deleted through: the object's owner ends its implementations.
    ~IDtUnknown() = default;
};
