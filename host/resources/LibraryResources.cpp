// Opens a library once and reads its resources by the form its first bytes show: the .vxrsrc section of an
// ELF library, added at build time and never loaded, or the resource section of a PE image.
#include <array>
#include <functional>
#include <string>
#include <utility>

#include "resources/LibraryFile.h"
#include "resources/ResourceStore.h"
#include "vx/formats/Container.h"
#include "vx/formats/PeImage.h"

namespace vellix {
namespace {

constexpr std::string_view kResourceSectionName = ".vxrsrc";

// The bytes that hold the resources, and the resources read from them, which point into them.
class LibraryResourceStore final : public ResourceStore {
public:
    using Reader = std::function<std::vector<ResourceEntry>(std::span<const std::uint8_t>, const std::string&)>;
    LibraryResourceStore(std::string fileName, std::vector<std::uint8_t> bytes, const Reader& read)
        : fFileName(std::move(fileName)), fBytes(std::move(bytes)), fEntries(read(fBytes, fFileName)) {}
    LibraryResourceStore(const LibraryResourceStore&) = delete;
    LibraryResourceStore& operator=(const LibraryResourceStore&) = delete;

    const std::string& FileName() const override { return fFileName; }
    const std::vector<ResourceEntry>& Entries() const override { return fEntries; }

private:
    std::string fFileName;
    std::vector<std::uint8_t> fBytes;
    std::vector<ResourceEntry> fEntries;
};

std::unique_ptr<ResourceStore> OpenElfResources(RegularFile& library, const FilePath& file) {
    return std::make_unique<LibraryResourceStore>(
        file.string(), ReadElfSection(library, file, kResourceSectionName),
        [](std::span<const std::uint8_t> section, const std::string& fileName) {
            return vx::formats::ReadContainer(section,
                                              "section " + std::string(kResourceSectionName) + " of " + fileName);
        });
}

std::unique_ptr<ResourceStore> OpenPeResources(RegularFile& library, const FilePath& file) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(library.Size()));
    if (!ReadLibraryAt(library, 0, bytes)) throw ResourceError(file.string() + ": cannot read the file");
    return std::make_unique<LibraryResourceStore>(file.string(), std::move(bytes),
                                                  [](std::span<const std::uint8_t> image, const std::string& fileName) {
                                                      return vx::formats::PeImage(image, fileName).Resources();
                                                  });
}

}  // namespace

std::unique_ptr<ResourceStore> OpenLibraryResources(const FilePath& file) {
    RegularFile library = OpenLibraryFile(file);
    std::array<std::uint8_t, 2> start{};
    if (!ReadLibraryAt(library, 0, start)) start = {};
    // Anything that is not a PE image is read as ELF, whose reader names the fault.
    return vx::formats::PeImage::Recognizes(start) ? OpenPeResources(library, file) : OpenElfResources(library, file);
}

}  // namespace vellix
