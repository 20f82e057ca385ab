/*
 * Answers the host's calls on the single plug-in object and keeps the application pointer that
 * registration depends on. RegisterImplementations stores that pointer before it starts the pass,
 * because RegisterFactories takes the registry from gApplication and not from an argument.
 */
#include "plugin/CorvallePlugIn.h"

#include "plugin/ImplementationFactory.h"
#include "plugin/KeepResourceAccess.h"

IDtUnknown* gApplication = nullptr;

namespace {
// Constructed in link order between the factories of 0x4E06 and 0x4E08.
CorvallePlugIn gPlugIn;
}  // namespace

CorvallePlugIn& ThePlugIn() { return gPlugIn; }

extern "C" HostPlugIn* GetPlugIn() { return &gPlugIn; }

bool16 CorvallePlugIn::SetApplication(IDtUnknown* application) {
    gApplication = application;
    return kTrue16;
}

bool16 CorvallePlugIn::ClearApplication() {
    gApplication = nullptr;
    return kTrue16;
}

bool16 CorvallePlugIn::QueryA() { return kFalse16; }

bool16 CorvallePlugIn::QueryB() { return kTrue16; }

void CorvallePlugIn::Notify(std::uint32_t) {}

DtString CorvallePlugIn::GetResourceFilePath() {
    KeepResourceAccess access;
    // With no resource file the path is returned as it was constructed, so callers get a string
    // object either way.
    const SysFile* file = access.GetResourceFile();
    DtString path;
    if (file) path.SetString(*file);
    return path;
}

void CorvallePlugIn::RegisterImplementations(PlugInRef plugIn, IDtUnknown* application) {
    gApplication = application;
    RegisterFactories(plugIn);
}

CorvallePlugIn::~CorvallePlugIn() = default;

void CorvallePlugIn::Reserved(std::uint32_t) {}
