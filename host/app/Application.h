// The Vellix application stand-in: its object model with Vellix's own classes, the
// application object that plug-ins are handed, and the plug-ins it loaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "io/FilePath.h"
#include "objects/ObjectModel.h"
#include "plugins/PlugInLoader.h"
#include "strings/StringRegistry.h"
#include "vx/IDtUnknown.h"
#include "vx/InterfacePtr.h"

namespace vellix {

struct Registration {
    PlugInRef plugIn;
    ImplementationID implementation;
};

class Application {
public:
    // Registers Vellix's classes and implementations and builds the application object.
    // One application lives at a time; it is the current one until it ends.
    Application();
    // Unloads the plug-ins in reverse order, then releases the application object.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();
    // The running application, or null when none runs.
    static Application* Running();

    ObjectModel& Objects() { return fObjects; }
    // The application object handed to plug-ins; the application holds its reference.
    IDtUnknown* ApplicationObject() const { return fApplicationObject.get(); }
    PlugInLoader& PlugIns() { return *fPlugIns; }
    // The resources that the loader read for a loaded plug-in's resource file, or null.
    const ResourceStore* ResourcesRead(const std::string& file) const;

    // Every RegisterFactory call, in order, for inspection.
    const std::vector<Registration>& Registrations() const { return fRegistrations; }
    void NoteRegistration(PlugInRef plugIn, ImplementationID implementation);

    // Loads the plug-ins of the folder, then has every string-register service register its
    // tables for the current locale. Returns the plug-ins' refusals, then the string tables
    // that could not be registered (their texts stay untranslated), one line each.
    std::vector<std::string> LoadPlugIns(const FilePath& folder);

    LocaleCode Locale() const { return fLocale; }
    // Changes the locale and registers every service's strings for it again.
    void SetLocale(LocaleCode locale);
    // Clears the registered strings and has every class that binds kStringRegisterIID
    // register its tables for the current locale.
    void RegisterStrings();
    const StringRegistry& Strings() const { return fStrings; }

    // The plug-in folder the build fills, beside the executable.
    static FilePath DefaultPlugInFolder();

private:
    ObjectModel fObjects;
    StringRegistry fStrings{[this](const std::string& file) { return ResourcesRead(file); }};
    LocaleCode fLocale = 1;
    InterfacePtr<IDtUnknown> fApplicationObject;
    std::unique_ptr<PlugInLoader> fPlugIns;
    std::vector<Registration> fRegistrations;
};

// Registers Vellix's own classes and their implementations (its widgets, text attributes
// and application object).
void RegisterVellixClasses(ObjectModel& objects);

}  // namespace vellix
