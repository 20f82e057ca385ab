// The plug-in object that Vellix drives, and the application object it keeps.
#pragma once

#include "vx/HostPlugIn.h"

namespace scrivel {

// The Vellix application object, kept from SetApplication or RegisterImplementations until
// ClearApplication. The plug-in holds no reference on it. The panels reach the text
// selection, its subject and the implementation registry through it.
extern IDtUnknown* gApplication;

class ScrivelPlugIn : public HostPlugIn {
public:
    bool16 SetApplication(IDtUnknown* application) override;
    bool16 ClearApplication() override;
    bool16 QueryA() override;
    bool16 QueryB() override;
    void Notify(std::uint32_t value) override;
    DtString GetResourceFilePath() override;
    void RegisterImplementations(PlugInRef plugIn, IDtUnknown* application) override;
    ~ScrivelPlugIn() override;
};

}  // namespace scrivel

extern "C" __attribute__((visibility("default"))) HostPlugIn* GetPlugIn();
