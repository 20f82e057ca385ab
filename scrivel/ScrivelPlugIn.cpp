/*
 * Holds the plug-in's single static object, the export that hands it to Vellix, and the
 * application pointer that the other units use to reach Vellix's services.
 */
#include "scrivel/ScrivelPlugIn.h"

#include "scrivel/ScrivelFactories.h"
#include "scrivel/ScrivelResourceFile.h"

namespace scrivel {

IDtUnknown* gApplication = nullptr;

namespace {
// The plug-in object that Vellix drives; no other unit needs more of it than the export.
class ScrivelPlugIn final : public HostPlugIn {
public:
    bool16 SetApplication(IDtUnknown* application) override {
        gApplication = application;
        return kTrue16;
    }
    bool16 ClearApplication() override {
        gApplication = nullptr;
        return kTrue16;
    }
    bool16 QueryA() override { return kFalse16; }
    bool16 QueryB() override { return kTrue16; }
    void Notify(std::uint32_t) override {}
    // The path is copied into the result while the access is still open; without a resource file
    // the string stays as constructed.
    DtString GetResourceFilePath() override {
        ScrivelResourceAccess access;
        const SysFile* file = access.GetResourceFile();
        DtString path;
        if (file) path.SetString(*file);
        return path;
    }
    void RegisterImplementations(PlugInRef plugIn, IDtUnknown* application) override {
        // Must come before RegisterFactories, which looks up the registry through gApplication.
        gApplication = application;
        RegisterFactories(plugIn);
    }
};

ScrivelPlugIn gPlugIn;
}  // namespace

}  // namespace scrivel

extern "C" HostPlugIn* GetPlugIn() { return &scrivel::gPlugIn; }
