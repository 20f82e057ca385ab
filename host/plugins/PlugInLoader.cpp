/*
 * Turns library files into connected plug-ins, providers first. LoadFiles screens each library
 * through LibraryTrials, opens those not refused, keeps one holder of each plug-in ID, and then
 * connects in rounds the ones whose provider is already in fLoaded. A refusal or a standard
 * exception from one library becomes a line in the returned list, so the others go on loading.
 * fLoaded keeps the order of connection, which lets UnloadAll take a plug-in down before the one
 * it depends on.
 */
#include "plugins/PlugInLoader.h"

#include <algorithm>
#include <set>

#include "io/RegularFile.h"
#include "platform/FolderEntries.h"
#include "plugins/LibraryTrials.h"
#include "plugins/SysFilePath.h"
#include "resources/Hex.h"
#include "resources/ResourceCheck.h"
#include "vx/ids/VellixIDs.h"

namespace vellix {
namespace {
std::string VersionText(std::uint32_t major, std::uint32_t minor) {
    return std::to_string(major) + "." + std::to_string(minor);
}

// The major version decides and the minor counts only on a tie: 3.0 meets a need for 2.5, while
// 2.4 does not.
bool AtLeast(const PlugInVersionRecord& version, const DependencyRecord& needed) {
    if (version.majorVersion != needed.majorVersion) return version.majorVersion > needed.majorVersion;
    return version.minorVersion >= needed.minorVersion;
}
}  // namespace

PlugInLoader::PlugInLoader(ObjectModel& objects, IDtUnknown* application)
    : fObjects(objects), fApplication(application) {}

// Goes through UnloadAll because destroying fLoaded alone would close the libraries without
// clearing the application or removing their factories.
PlugInLoader::~PlugInLoader() { UnloadAll(); }

std::vector<std::string> PlugInLoader::LoadFolder(const FilePath& folder) {
    std::vector<FilePath> libraries;
    try {
        libraries = FolderEntries(folder, kPlugInLibrarySuffix);
    } catch (const FileError& error) {
        return {folder.string() + ": cannot read the plug-in folder: " + error.what()};
    }
    // The order decides which of two holders of one plug-in ID comes first, and makes the outcome
    // independent of how the folder was listed.
    std::sort(libraries.begin(), libraries.end());
    return LoadFiles(libraries);
}

std::vector<std::string> PlugInLoader::LoadFiles(const std::vector<FilePath>& libraries) {
    std::vector<std::string> errors;
    std::vector<std::unique_ptr<LoadedPlugIn>> pending;
    LibraryTrials trials(LibraryTrials::DefaultCacheFile());
    for (const auto& library : libraries) {
        // This has to come before Open, which runs the library's initialisers and entry in this
        // very process.
        if (std::string refusal = trials.Refusal(library); !refusal.empty()) {
            errors.push_back(std::move(refusal));
            continue;
        }
        try {
            pending.push_back(Open(library));
        } catch (const std::exception& fault) {
            errors.push_back(fault.what());
        }
    }
    // Saved before any plug-in is connected, so that the outcomes are kept even if connecting one
    // ends the program.
    trials.Save();

    TakeOneOfEach(pending, errors);

    // Connect those whose dependency is met, round after round, so that a plug-in always
    // comes after the one it needs.
    bool progress = true;
    // If A needs B and B needs C, and they stand in that order, the first round connects C, the
    // second B and the third A. A round that makes progress also shrinks pending, so the loop
    // ends. The two refusals inside do not count as progress, since they add no provider that a
    // waiting plug-in could use.
    while (progress && !pending.empty()) {
        progress = false;
        for (auto it = pending.begin(); it != pending.end();) {
            LoadedPlugIn& candidate = **it;
            const LoadedPlugIn* provider = candidate.dependency ? Find(candidate.dependency->plugInID) : nullptr;
            // The provider may still be connected later in this round or in another one, so this
            // is not an error yet.
            if (candidate.dependency && !provider) {
                ++it;
                continue;
            }
            // TakeOneOfEach left one holder of each ID in this batch, so a match here was loaded
            // by an earlier call.
            if (const LoadedPlugIn* loaded = Find(candidate.version.plugInID)) {
                errors.push_back(candidate.library.string() + ": refused: plug-in ID " +
                                 std::to_string(candidate.version.plugInID) + " (\"" + candidate.version.name +
                                 "\") is already loaded from " + loaded->library.string());
                it = pending.erase(it);
                continue;
            }
            // Waiting would not help: the ID of the provider is taken, so no other version of it
            // can be loaded beside it.
            if (provider && !AtLeast(provider->version, *candidate.dependency)) {
                errors.push_back(candidate.library.string() + ": refused: \"" + candidate.version.name + "\" needs \"" +
                                 candidate.dependency->name + "\" version " +
                                 VersionText(candidate.dependency->majorVersion, candidate.dependency->minorVersion) +
                                 " or later, but version " +
                                 VersionText(provider->version.majorVersion, provider->version.minorVersion) +
                                 " is loaded");
                it = pending.erase(it);
                continue;
            }
            try {
                Connect(candidate);
                fLoaded.push_back(std::move(*it));
            } catch (const std::exception& fault) {
                errors.push_back(candidate.library.string() + ": " + fault.what());
                // Forget what it registered before the fault: its library goes away.
                candidate.plugIn->ClearApplication();
                fObjects.Factories().RemovePlugIn(candidate.ref);
            }
            // After a success this erases an emptied pointer; after a fault it destroys the
            // plug-in itself, which is why the cleanup above must come first.
            it = pending.erase(it);
            progress = true;
        }
    }
    // Reading the dependency is valid because each plug-in still pending has one: a candidate
    // without a dependency leaves pending in its first round, connected or refused.
    auto waitingFor = [&pending](const LoadedPlugIn& plugIn) -> const LoadedPlugIn* {
        for (const auto& other : pending) {
            if (other->version.plugInID == plugIn.dependency->plugInID) return other.get();
        }
        return nullptr;
    };
    for (auto& missing : pending) {
        // A plug-in waits for one that waits in turn; the chain ends outside, or comes back.
        const LoadedPlugIn* step = waitingFor(*missing);
        // The limit on hops ends a walk that enters a cycle its start is not part of. If A needs B
        // while B and C need each other, the walk from A never returns to A, and A is reported as
        // needing a refused plug-in. The walk from B goes to C and back to B, which is reported as
        // a cycle.
        for (std::size_t hops = 0; step && step != missing.get() && hops < pending.size(); ++hops) {
            step = waitingFor(*step);
        }
        // A provider that was refused in the rounds above is no longer pending, so it counts as
        // not loaded here; its own line in the list tells why.
        const std::string why = !waitingFor(*missing)   ? "which is not loaded"
                                : step == missing.get() ? "which cannot load either: they need each other in a cycle"
                                                        : "which is refused too, for its own dependency";
        errors.push_back(missing->library.string() + ": refused: \"" + missing->version.name + "\" needs \"" +
                         missing->dependency->name + "\" (plug-in ID " + std::to_string(missing->dependency->plugInID) +
                         "), " + why);
    }
    return errors;
}

// Reduces pending to one plug-in for each ID and adds a refusal for each other holder. The
// survivors keep the order in which their IDs first appeared.
void PlugInLoader::TakeOneOfEach(std::vector<std::unique_ptr<LoadedPlugIn>>& pending,
                                 std::vector<std::string>& errors) const {
    const auto namedAfterIt = [](const LoadedPlugIn& plugIn) {
        return plugIn.library.filename().string() == plugIn.version.name + kPlugInLibrarySuffix;
    };
    std::vector<std::unique_ptr<LoadedPlugIn>> taken;
    std::set<PluginID> decided;
    for (std::size_t first = 0; first < pending.size(); ++first) {
        // Taken already, as the one of an earlier plug-in's holders.
        if (!pending[first]) continue;
        const PluginID id = pending[first]->version.plugInID;
        // A refused holder stays in its slot, unlike a taken one, so the set of decided IDs is
        // what keeps it from being considered again.
        if (!decided.insert(id).second) continue;
        std::vector<std::size_t> holders;
        for (std::size_t other = first; other < pending.size(); ++other) {
            if (pending[other] && pending[other]->version.plugInID == id) holders.push_back(other);
        }
        const auto named = std::find_if(holders.begin(), holders.end(),
                                        [&](std::size_t holder) { return namedAfterIt(*pending[holder]); });
        // If Copy.so and Grid.so both hold the plug-in named "Grid", Grid.so is taken although
        // Copy.so comes first. With no such match the first holder wins.
        const std::size_t chosen = named != holders.end() ? *named : first;
        for (const std::size_t holder : holders) {
            if (holder == chosen) continue;
            errors.push_back(pending[holder]->library.string() + ": refused: it holds plug-in ID " +
                             std::to_string(id) + " (\"" + pending[holder]->version.name + "\"), as " +
                             pending[chosen]->library.string() + " does, which is taken: " +
                             (named != holders.end() ? "it is named after the plug-in" : "it comes first by name"));
        }
        // Moved only after the messages above, which still read the chosen plug-in through its
        // slot.
        taken.push_back(std::move(pending[chosen]));
    }
    // Replacing the list destroys the refused holders that were left in it.
    pending = std::move(taken);
}

// Loads the library into this process and gathers what the later steps judge it by. The
// application is not handed over and no implementations are registered until Connect, so a plug-in
// that fails here needs no cleanup in the factories.
std::unique_ptr<LoadedPlugIn> PlugInLoader::Open(const FilePath& library) {
    auto plugIn = std::make_unique<LoadedPlugIn>();
    plugIn->library = library;
    plugIn->sharedLibrary = std::make_unique<SharedLibrary>(library);
    auto getPlugIn = reinterpret_cast<GetPlugInFunction>(plugIn->sharedLibrary->Export(kGetPlugInSymbol));
    if (!getPlugIn) throw ResourceError(library.string() + ": not a plug-in: it exports no GetPlugIn");
    plugIn->plugIn = getPlugIn();
    if (!plugIn->plugIn) throw ResourceError(library.string() + ": GetPlugIn returned no plug-in object");
    // The plug-in itself names the file with its resources, so that may be another file than the
    // library, and the messages about its records name the resource file.
    plugIn->resourceFile = PathOf(plugIn->plugIn->GetResourceFilePath());
    if (plugIn->resourceFile.empty()) throw ResourceError(library.string() + ": the plug-in names no resource file");
    plugIn->resources = OpenLibraryResources(plugIn->resourceFile);
    const std::string& file = plugIn->resources->FileName();

    CheckResources(*plugIn->resources);
    const ResourceEntry* version = plugIn->resources->Find(kPlugInVersionResourceType, 1);
    if (!version) throw ResourceError(file + ": no plug-in version record (type 119 ID 1)");
    plugIn->version = ParsePlugInVersion(*version, file);
    if (plugIn->version.plugInID == 0) {
        throw ResourceError(DescribeResource(file, kPlugInVersionResourceType, 1) +
                            ": the plug-in ID is 0, which names no plug-in");
    }
    // The record is optional, and a plug-in without one can connect in the first round.
    if (const ResourceEntry* dependency = plugIn->resources->Find(kDependencyResourceType, 1)) {
        plugIn->dependency = ParseDependency(*dependency, file);
    }
    for (const ResourceEntry* description : plugIn->resources->OfType(kClassDescriptionResourceType)) {
        plugIn->classes.push_back(ParseClassDescription(*description, file));
    }
    return plugIn;
}

// The order matters: the classes are checked before the plug-in is given the application, the
// bindings only after registration, since the implementations they name may be the plug-in's own.
void PlugInLoader::Connect(LoadedPlugIn& plugIn) {
    // Assigned before anything can throw, because LoadFiles uses it to remove the factories of a
    // plug-in whose connection failed.
    plugIn.ref = fNextRef++;
    CheckClassesFit(plugIn);
    plugIn.plugIn->SetApplication(fApplication);
    plugIn.plugIn->RegisterImplementations(plugIn.ref, fApplication);
    CheckBindingsServed(plugIn);
    for (const ClassDescription& description : plugIn.classes) {
        // Classes are added last, once the checks have passed, because the cleanup in LoadFiles
        // removes factories but no classes.
        fObjects.Classes().Add(description, plugIn.version.name);
    }
}

// Every class is new, and its parent is known: Vellix's, a loaded plug-in's, or its own.
void PlugInLoader::CheckClassesFit(const LoadedPlugIn& plugIn) const {
    const ClassTable& classes = fObjects.Classes();
    // Filled completely before the parents are checked, so a plug-in may describe a child class
    // ahead of its parent.
    std::set<ClassID> own;
    for (const ClassDescription& description : plugIn.classes) {
        if (const ClassEntry* known = classes.Find(description.classID)) {
            throw ResourceError("refused: class " + classes.Describe(description.classID) + " is described by both \"" +
                                known->origin + "\" and \"" + plugIn.version.name + "\"");
        }
        if (!own.insert(description.classID).second) {
            throw ResourceError("refused: class " + Hex(description.classID) + " is described twice by \"" +
                                plugIn.version.name + "\"");
        }
    }
    for (const ClassDescription& description : plugIn.classes) {
        // A parent of 0 means that the class has none.
        if (description.parent != 0 && !classes.Find(description.parent) && !own.count(description.parent)) {
            throw ResourceError("refused: class " + Hex(description.classID) + " has the parent " +
                                Hex(description.parent) + ", which no loaded plug-in describes");
        }
    }
}

// Every binding of the plug-in's classes names an implementation that is registered.
void PlugInLoader::CheckBindingsServed(const LoadedPlugIn& plugIn) const {
    for (const ClassDescription& description : plugIn.classes) {
        for (const ClassBinding& binding : description.bindings) {
            // The search covers the factories of the whole object model, so a class may also bind
            // an implementation from a plug-in loaded earlier.
            if (fObjects.Factories().Find(binding.implementation)) continue;
            throw ResourceError("refused: class " + Hex(description.classID) + " binds interface " + Hex(binding.iid) +
                                " to implementation " + Hex(binding.implementation) +
                                ", which no loaded plug-in registered");
        }
    }
}

void PlugInLoader::UnloadAll() {
    // Goes from the last connected to the first, so a plug-in is gone before its provider is.
    while (!fLoaded.empty()) {
        LoadedPlugIn& last = *fLoaded.back();
        last.plugIn->ClearApplication();
        // The factories must go before pop_back destroys the plug-in and closes the library that
        // holds their code.
        fObjects.Factories().RemovePlugIn(last.ref);
        fLoaded.pop_back();
    }
}

// The store stays owned by the loaded plug-in, so the pointer is valid only until that is
// unloaded; null when no loaded plug-in has this file.
const ResourceStore* PlugInLoader::ResourcesOf(const std::string& resourceFile) const {
    for (const auto& plugIn : fLoaded) {
        if (plugIn->resourceFile == resourceFile) return plugIn->resources.get();
    }
    return nullptr;
}

// Looks only among connected plug-ins, never pending ones, so a provider found here has already
// registered its implementations and classes.
const LoadedPlugIn* PlugInLoader::Find(PluginID plugInID) const {
    for (const auto& plugIn : fLoaded) {
        if (plugIn->version.plugInID == plugInID) return plugIn.get();
    }
    return nullptr;
}

}  // namespace vellix
