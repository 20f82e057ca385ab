// A whole resource container listed as the `vellix resources` command lists it: every
// resource decoded by its type, views with the parents that the container's own class
// descriptions give.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzedResource.h"
#include "resources/ResourceDump.h"
#include "vx/formats/Container.h"

namespace {

class ContainerStore final : public vellix::ResourceStore {
public:
    explicit ContainerStore(std::span<const std::uint8_t> container)
        : fEntries(vx::formats::ReadContainer(container, vellix::fuzz::kFuzzedFileName)) {}

    const std::string& FileName() const override { return vellix::fuzz::kFuzzedFileName; }
    const std::vector<vellix::ResourceEntry>& Entries() const override { return fEntries; }

private:
    std::vector<vellix::ResourceEntry> fEntries;
};

// Names every other ID, so that listings show both named and bare IDs.
std::string SomeNames(vellix::IdKind, std::uint32_t id) { return id % 2 == 0 ? "kFuzzedName" : ""; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vellix;
    try {
        const ContainerStore store(std::span<const std::uint8_t>(data, size));
        DumpResources(store, SomeNames);
    } catch (const ResourceError&) {
    }
    return 0;
}
