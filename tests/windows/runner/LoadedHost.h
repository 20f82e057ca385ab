// Vellix with the built Scrivel and Corvalle loaded from the plug-in folder beside the
// runner, as a test meets them. When it ends, the host's own accounting must show that the
// test left nothing behind: no object but the application object, no reference but the
// application's own, no resource access open and no observer attached.
#pragma once

#include <memory>

#include "TestRunner.h"
#include "app/Application.h"
#include "plugins/PlugInLoader.h"

namespace wintest {

class LoadedHost {
public:
    explicit LoadedHost(Cases& cases);
    ~LoadedHost();
    LoadedHost(const LoadedHost&) = delete;
    LoadedHost& operator=(const LoadedHost&) = delete;

    vellix::Application& App() { return *fApp; }
    // The loaded plug-in of that ID; the test fails when it is not loaded.
    const vellix::LoadedPlugIn* PlugIn(PluginID id);

private:
    Cases& fCases;
    std::unique_ptr<vellix::Application> fApp;
};

}  // namespace wintest
