// Opens a library's resources by the form its first bytes show.
#include <array>
#include <fstream>

#include "resources/LibraryFormats.h"
#include "vx/formats/PeImage.h"

namespace vellix {

std::unique_ptr<ResourceStore> OpenLibraryResources(const std::filesystem::path& file) {
    std::array<std::uint8_t, 2> start{};
    {
        std::ifstream in(file, std::ios::binary);
        in.read(reinterpret_cast<char*>(start.data()), start.size());
        if (in.gcount() < static_cast<std::streamsize>(start.size())) start = {};
    }
    // Anything that is not a PE image is read as ELF, whose reader names the fault.
    return vx::formats::PeImage::Recognizes(start) ? OpenPeResources(file) : OpenElfResources(file);
}

}  // namespace vellix
