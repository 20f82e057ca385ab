// Vellix's abstract plug-in class: the object that a plug-in library's one export,
// GetPlugIn, hands to Vellix.
#pragma once

#include "vx/DtString.h"
#include "vx/IDtUnknown.h"

class HostPlugIn {
public:
    virtual bool16 SetApplication(IDtUnknown* application) = 0;                           // slot 0
    virtual bool16 ClearApplication() = 0;                                                // slot 1
    virtual bool16 QueryA() = 0;                                                          // slot 2
    virtual bool16 QueryB() = 0;                                                          // slot 3
    virtual void Notify(std::uint32_t value) = 0;                                         // slot 4
    virtual DtString GetResourceFilePath() = 0;                                           // slot 5
    virtual void RegisterImplementations(PlugInRef plugIn, IDtUnknown* application) = 0;  // slot 6
    virtual ~HostPlugIn() = default;                                                      // slot 7
};

// The export every plug-in library offers, by this undecorated name.
extern "C" {
using GetPlugInFunction = HostPlugIn* (*)();
}
inline constexpr const char* kGetPlugInSymbol = "GetPlugIn";
