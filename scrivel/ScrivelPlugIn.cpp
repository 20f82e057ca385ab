#include "scrivel/ScrivelPlugIn.h"

#include "scrivel/ScrivelFactories.h"
#include "scrivel/ScrivelResourceFile.h"

namespace scrivel {

IDtUnknown* gApplication = nullptr;

namespace {
ScrivelPlugIn gPlugIn;
}  // namespace

bool16 ScrivelPlugIn::SetApplication(IDtUnknown* application) {
    gApplication = application;
    return kTrue16;
}

bool16 ScrivelPlugIn::ClearApplication() {
    gApplication = nullptr;
    return kTrue16;
}

bool16 ScrivelPlugIn::QueryA() { return kFalse16; }

bool16 ScrivelPlugIn::QueryB() { return kTrue16; }

void ScrivelPlugIn::Notify(std::uint32_t) {}

DtString ScrivelPlugIn::GetResourceFilePath() {
    ScrivelResourceAccess access;
    const SysFile* file = access.GetResourceFile();
    DtString path;
    if (file) path.SetString(*file);
    return path;
}

void ScrivelPlugIn::RegisterImplementations(PlugInRef plugIn, IDtUnknown* application) {
    gApplication = application;
    RegisterFactories(plugIn);
}

ScrivelPlugIn::~ScrivelPlugIn() = default;

}  // namespace scrivel

extern "C" HostPlugIn* GetPlugIn() { return &scrivel::gPlugIn; }
