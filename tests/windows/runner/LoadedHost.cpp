/*
 * Builds an application, loads the plug-ins from the default folder and records each refusal as a
 * failure of the running case. The destructor body checks the counts while fApp still exists, so
 * whatever a test took from the host must be released before this object ends.
 */
#include "LoadedHost.h"

#include "vx/CObserver.h"
#include "vx/WBaseResourceAccess.h"

namespace wintest {

LoadedHost::LoadedHost(Cases& cases) : fCases(cases), fApp(std::make_unique<vellix::Application>()) {
    for (const std::string& refusal : fApp->LoadPlugIns(vellix::Application::DefaultPlugInFolder())) {
        fCases.Fail("loading the plug-ins: " + refusal);
    }
}

LoadedHost::~LoadedHost() {
    const auto& accounting = fApp->Objects().Accounting();
    // The application object is the host's own and ends with it.
    fCases.ExpectEqual(accounting.LiveObjects(), std::size_t{1}, "objects alive at the end");
    fCases.ExpectEqual(accounting.OutstandingReferences(), std::size_t{1}, "references held at the end");
    fCases.ExpectEqual(vx::OpenResourceAccesses(), std::size_t{0}, "resource accesses open at the end");
    fCases.ExpectEqual(vx::AutoAttachedObservers(), std::size_t{0}, "observers attached at the end");
}

// Records the failure and still returns null, so a caller checks the result before it goes on.
const vellix::LoadedPlugIn* LoadedHost::PlugIn(PluginID id) {
    const vellix::LoadedPlugIn* found = fApp->PlugIns().Find(id);
    fCases.Expect(found != nullptr, "plug-in " + Shown(id) + " is not loaded");
    return found;
}

}  // namespace wintest
