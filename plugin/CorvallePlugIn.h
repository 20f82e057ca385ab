// The plug-in object that Vellix drives, and the application object it keeps.
#pragma once

#include "vx/HostPlugIn.h"

// The Vellix application object, kept from SetApplication or RegisterImplementations until
// ClearApplication. The plug-in holds no reference on it.
extern IDtUnknown* gApplication;

class CorvallePlugIn : public HostPlugIn {
public:
    bool16 SetApplication(IDtUnknown* application) override;
    bool16 ClearApplication() override;
    bool16 QueryA() override;
    bool16 QueryB() override;
    void Notify(std::uint32_t value) override;
    DtString GetResourceFilePath() override;
    void RegisterImplementations(PlugInRef plugIn, IDtUnknown* application) override;
    ~CorvallePlugIn() override;
    // Takes one value and does nothing; Vellix's base class has no such operation.
    virtual void Reserved(std::uint32_t value);
};

// The one plug-in object of the library.
CorvallePlugIn& ThePlugIn();

extern "C" __attribute__((visibility("default"))) HostPlugIn* GetPlugIn();
