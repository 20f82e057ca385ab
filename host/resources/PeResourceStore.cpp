// The resources of a Windows plug-in library: its PE resource section, read from the file.
#include "resources/LibraryFile.h"
#include "resources/LibraryFormats.h"
#include "vx/formats/PeImage.h"

namespace vellix {
namespace {

// Holds the whole file in memory from construction on. The constructor either completes the list
// of entries or throws, so the accessors have no unread state to handle.
class PeResourceStore final : public ResourceStore {
public:
    explicit PeResourceStore(const std::filesystem::path& file) : fFileName(file.string()) {
        RegularFile library = OpenLibraryFile(file);
        fFile.resize(static_cast<std::size_t>(library.size));
        // A file that yields fewer bytes than the size found at opening fails here, before a
        // partly filled buffer can be parsed.
        if (!library.stream.read(reinterpret_cast<char*>(fFile.data()), static_cast<std::streamsize>(fFile.size()))) {
            throw ResourceError(fFileName + ": cannot read the file");
        }
        // Runs once fFile has its final size: a later resize could move the bytes and leave the
        // entries' spans dangling.
        fEntries = vx::formats::PeImage(fFile, fFileName).Resources();
    }
    // The entries point into fFile.
    PeResourceStore(const PeResourceStore&) = delete;
    PeResourceStore& operator=(const PeResourceStore&) = delete;

    const std::string& FileName() const override { return fFileName; }
    const std::vector<ResourceEntry>& Entries() const override { return fEntries; }

private:
    std::string fFileName;
    std::vector<std::uint8_t> fFile;
    std::vector<ResourceEntry> fEntries;
};

}  // namespace

std::unique_ptr<ResourceStore> OpenPeResources(const std::filesystem::path& file) {
    return std::make_unique<PeResourceStore>(file);
}

}  // namespace vellix
