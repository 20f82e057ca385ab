// Loads plug-in libraries: opens each, asks its one export for the plug-in object, reads
// its resources from the file it names, checks its version and dependency records,
// connects it and reads its class descriptions. Unloads in reverse.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "io/FilePath.h"
#include "objects/ObjectModel.h"
#include "platform/SharedLibrary.h"
#include "resources/Records.h"
#include "resources/ResourceStore.h"
#include "vx/HostPlugIn.h"

namespace vellix {

// Ending it closes the library last, after what came from it: members end in reverse.
struct LoadedPlugIn {
    FilePath library;
    std::string resourceFile;  // what GetResourceFilePath named
    std::unique_ptr<SharedLibrary> sharedLibrary;
    HostPlugIn* plugIn = nullptr;
    PlugInRef ref = 0;
    std::unique_ptr<ResourceStore> resources;
    PlugInVersionRecord version;
    std::optional<DependencyRecord> dependency;
    std::vector<ClassDescription> classes;
};

class PlugInLoader {
public:
    PlugInLoader(ObjectModel& objects, IDtUnknown* application);
    ~PlugInLoader();
    PlugInLoader(const PlugInLoader&) = delete;
    PlugInLoader& operator=(const PlugInLoader&) = delete;

    // Loads every plug-in library (*.so, or *.dll on Windows) in the folder, those that others depend on first. A file
    // that cannot be loaded yields one line naming it and the fault; the others go on.
    std::vector<std::string> LoadFolder(const FilePath& folder);
    std::vector<std::string> LoadFiles(const std::vector<FilePath>& libraries);

    // In reverse order of connection: ClearApplication, forget the plug-in's factories,
    // close the library.
    void UnloadAll();

    const std::vector<std::unique_ptr<LoadedPlugIn>>& PlugIns() const { return fLoaded; }
    const LoadedPlugIn* Find(PluginID plugInID) const;
    // The resources read from the file that a loaded plug-in names as its resource file, or null.
    const ResourceStore* ResourcesOf(const std::string& resourceFile) const;

private:
    // Of libraries that hold one plug-in, takes one: the one named after the plug-in (Corvalle.so
    // for "Corvalle"), else the first by name; each other is refused, naming the one taken.
    void TakeOneOfEach(std::vector<std::unique_ptr<LoadedPlugIn>>& pending, std::vector<std::string>& errors) const;
    // Opens the library and reads what it declares; throws ResourceError naming the fault.
    std::unique_ptr<LoadedPlugIn> Open(const FilePath& library);
    // Throws when the plug-in's classes do not fit those loaded before it, or name an
    // implementation that nobody registered; the caller then forgets what it registered.
    void Connect(LoadedPlugIn& plugIn);
    void CheckClassesFit(const LoadedPlugIn& plugIn) const;
    void CheckBindingsServed(const LoadedPlugIn& plugIn) const;

    ObjectModel& fObjects;
    IDtUnknown* fApplication;
    PlugInRef fNextRef = 1;
    std::vector<std::unique_ptr<LoadedPlugIn>> fLoaded;  // in order of connection
};

}  // namespace vellix
