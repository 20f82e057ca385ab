/*
 * Ties the object model, the plug-in loader and the string registry to one process-wide current
 * application. Construction registers the classes, creates the application object from them and
 * hands it to the loader. Loading a folder or changing the locale then rebuilds the registered
 * strings from the classes known at that moment.
 */
#include "app/Application.h"

#include <stdexcept>

#include "platform/ProgramPath.h"
#include "vx/CStringRegister.h"
#include "vx/InterfacePtr.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {
namespace {
Application* gCurrent = nullptr;
}

// The current pointer is set before the members are built, so code that runs during construction
// can already call Current(). A constructor that throws gets no destructor call, so the catch
// block must clear the pointer itself; otherwise a later attempt would be refused.
Application::Application() {
    if (gCurrent) throw std::logic_error("only one Vellix application can run at a time");
    gCurrent = this;
    try {
        RegisterVellixClasses(fObjects);
        fApplicationObject = fObjects.Create<IDtUnknown>(kApplicationBoss);
        fPlugIns = std::make_unique<PlugInLoader>(fObjects, fApplicationObject.get());
    } catch (...) {
        gCurrent = nullptr;
        throw;
    }
}

// Plug-ins unload while the application object and Current() still work.
Application::~Application() {
    fPlugIns->UnloadAll();
    // The application object goes before the loader, which unloads the libraries.
    fApplicationObject.reset();
    fPlugIns.reset();
    gCurrent = nullptr;
}

Application& Application::Current() {
    if (!gCurrent) throw std::logic_error("no Vellix application is running");
    return *gCurrent;
}

Application* Application::Running() { return gCurrent; }

const ResourceStore* Application::ResourcesRead(const std::string& file) const {
    // The loader is null while the constructor is still registering classes, and again once the
    // destructor has reset it.
    return fPlugIns ? fPlugIns->ResourcesOf(file) : nullptr;
}

void Application::NoteRegistration(PlugInRef plugIn, ImplementationID implementation) {
    fRegistrations.push_back({plugIn, implementation});
}

std::vector<std::string> Application::LoadPlugIns(const FilePath& folder) {
    std::vector<std::string> problems = fPlugIns->LoadFolder(folder);
    // Must follow LoadFolder, since it walks the classes registered so far, including those that
    // plug-ins added.
    RegisterStrings();
    problems.insert(problems.end(), fStrings.Problems().begin(), fStrings.Problems().end());
    return problems;
}

void Application::SetLocale(LocaleCode locale) {
    fLocale = locale;
    RegisterStrings();
}

void Application::RegisterStrings() {
    fStrings.Clear();
    const DtLocaleId locale(fLocale);
    for (const auto& [classID, entry] : fObjects.Classes().All()) {
        // Checks the binding first, so that no object is created for a class without the service.
        if (!fObjects.Classes().ImplementationFor(classID, kStringRegisterIID)) continue;
        const auto service = fObjects.Create<IStringRegister>(classID);
        if (service) service->RegisterStrings(locale);
    }
}

FilePath Application::DefaultPlugInFolder() {
    const auto program = ProgramPath();
    // With no program path, the folder is relative and resolves against the working directory.
    if (!program) return "plugins";
    return program->parent_path() / "plugins";
}

}  // namespace vellix
