// Every object answers kObjectInfoIID itself: what class it is, and its reference count.
#pragma once

#include "vx/IDtUnknown.h"

class IObjectInfo : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kObjectInfoIID;

    virtual ClassID GetClassID() = 0;               // slot 3
    virtual std::uint32_t GetReferenceCount() = 0;  // slot 4
    // Whether objects of the class bind an implementation to the interface.
    virtual bool16 HasInterface(InterfaceID iid) = 0;  // slot 5
};
