// kServiceProviderIID: an object that offers Vellix one service, found by asking objects
// which service they provide.
#pragma once

#include "vx/IDtUnknown.h"

enum class ServiceKind : std::int32_t {
    kPanel = 1,           // a panel for Vellix's panel menu
    kStringRegister = 2,  // registers a plug-in's string tables (kStringRegisterIID)
};

class IServiceProvider : public IDtUnknown {
public:
    static constexpr InterfaceID kIID = kServiceProviderIID;

    virtual ServiceKind GetServiceKind() = 0;  // 3
};
