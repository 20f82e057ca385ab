// The resources of a plug-in library on this platform: the .vxrsrc section of its ELF
// file, added at build time and never loaded, so it is read from the file.
#include <string>
#include <string_view>

#include "resources/LibraryFile.h"
#include "resources/LibraryFormats.h"
#include "resources/ResourceStore.h"
#include "vx/formats/Container.h"

namespace vellix {
namespace {

constexpr std::string_view kResourceSectionName = ".vxrsrc";

class ElfResourceStore final : public ResourceStore {
public:
    explicit ElfResourceStore(const std::filesystem::path& file)
        : fFileName(file.string()), fSection(ReadElfSection(file, kResourceSectionName)) {
        fEntries =
            vx::formats::ReadContainer(fSection, "section " + std::string(kResourceSectionName) + " of " + fFileName);
    }
    // The entries point into fSection.
    ElfResourceStore(const ElfResourceStore&) = delete;
    ElfResourceStore& operator=(const ElfResourceStore&) = delete;

    const std::string& FileName() const override { return fFileName; }
    const std::vector<ResourceEntry>& Entries() const override { return fEntries; }

private:
    std::string fFileName;
    std::vector<std::uint8_t> fSection;
    std::vector<ResourceEntry> fEntries;
};

}  // namespace

std::unique_ptr<ResourceStore> OpenElfResources(const std::filesystem::path& file) {
    return std::make_unique<ElfResourceStore>(file);
}

}  // namespace vellix
