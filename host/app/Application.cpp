#include "vx/ids/VellixIDs.h"
#include "app/Application.h"

#include <stdexcept>

#include "vx/platform/Win32.h"

namespace vellix {
namespace {
Application* gCurrent = nullptr;
}

Application::Application() {
    if (gCurrent) throw std::logic_error("only one Vellix application can run at a time");
    gCurrent = this;
    RegisterVellixClasses(fObjects);
    fApplicationObject = fObjects.Create(kApplicationBoss, kRootIID);
    fPlugIns = std::make_unique<PlugInLoader>(fObjects, fApplicationObject);
}

Application::~Application() {
    fPlugIns->UnloadAll();
    if (fApplicationObject) fApplicationObject->Release();
    fPlugIns.reset();
    gCurrent = nullptr;
}

Application& Application::Current() {
    if (!gCurrent) throw std::logic_error("no Vellix application is running");
    return *gCurrent;
}

void Application::NoteRegistration(PlugInRef plugIn, ImplementationID implementation) {
    fRegistrations.push_back({plugIn, implementation});
}

std::filesystem::path Application::DefaultPlugInFolder() {
    char buffer[4096];
    const DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    if (length == 0 || length >= sizeof buffer) return "plugins";
    return std::filesystem::path(buffer).parent_path() / "plugins";
}

}  // namespace vellix
