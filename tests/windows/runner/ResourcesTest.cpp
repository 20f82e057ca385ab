// The plug-in DLLs carry in their resource section exactly the resources that the build
// compiled into the Linux container, byte for byte, each with its type, ID and language.
#include <algorithm>
#include <string>
#include <vector>

#include "TestRunner.h"
#include "app/Application.h"
#include "io/RegularFile.h"
#include "vx/formats/Container.h"
#include "vx/formats/PeImage.h"

namespace {

using vx::formats::ResourceEntry;

// The name labels the case, the library is looked up in the default plug-in folder, and the
// container's path is set when the runner is built.
struct PlugInFiles {
    const char* name;
    const char* library;
    const char* container;
};

const PlugInFiles kPlugIns[] = {
    {"Corvalle", "Corvalle.dll", VX_CORVALLE_CONTAINER},
    {"Scrivel", "Scrivel.dll", VX_SCRIVEL_CONTAINER},
};

std::vector<std::uint8_t> Bytes(const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

std::string Named(const ResourceEntry& entry) {
    return "type " + std::to_string(entry.type) + " ID " + std::to_string(entry.id) + " language " +
           std::to_string(entry.language);
}

}  // namespace

WINTEST(resources, EveryDllHoldsItsContainersResourcesAndNoOther) {
    // The size limit given to each read: 2 to the power 30, or 1,073,741,824 bytes.
    constexpr std::uint64_t kMostBytes = std::uint64_t{1} << 30;
    for (const PlugInFiles& plugIn : kPlugIns) {
        cases.Case(plugIn.name);
        const vellix::FilePath library = vellix::Application::DefaultPlugInFolder() / plugIn.library;
        const std::vector<std::uint8_t> image = Bytes(vellix::ReadRegularFile(library, kMostBytes, "library"));
        const std::vector<std::uint8_t> container =
            Bytes(vellix::ReadRegularFile(plugIn.container, kMostBytes, "container"));
        const std::vector<ResourceEntry> inDll = vx::formats::PeImage(image, library.string()).Resources();
        const std::vector<ResourceEntry> compiled = vx::formats::ReadContainer(container, plugIn.container);
        // With an empty container the loop below would compare nothing and pass.
        cases.Expect(!compiled.empty(), "the container holds no resource");
        // Equal counts make the one-way search below enough. If every compiled resource is found
        // and the numbers agree, the DLL has no room for another, provided that no type, ID and
        // language repeat in the container.
        cases.ExpectEqual(inDll.size(), compiled.size(), "resources in the DLL");
        for (const ResourceEntry& entry : compiled) {
            const auto found = std::find_if(inDll.begin(), inDll.end(), [&](const ResourceEntry& held) {
                // All three must match, since a resource section can hold the same type and ID in
                // several languages.
                return held.type == entry.type && held.id == entry.id && held.language == entry.language;
            });
            // The missing case is handled first because found points at nothing then. The
            // comparison after it takes both ends of both ranges, so data that is merely a prefix
            // of the other counts as different.
            if (found == inDll.end()) {
                cases.Fail(Named(entry) + " is missing from the DLL");
            } else if (!std::equal(found->data.begin(), found->data.end(), entry.data.begin(), entry.data.end())) {
                cases.Fail(Named(entry) + " differs from the container's");
            }
        }
    }
}
