#include "vxrc/FileIO.h"

#include <string_view>

#include "io/FileReplacement.h"
#include "io/RegularFile.h"

namespace vxrc {

namespace {
// Far above any resource source or ID header; refused before anything is read.
constexpr std::uint64_t kMaxSourceSize = std::uint64_t{64} << 20;
}  // namespace

std::string ReadTextFile(const std::filesystem::path& file) {
    return vellix::ReadRegularFile(file, kMaxSourceSize, "file");
}

std::vector<std::filesystem::path> WriteFileAtomically(const std::filesystem::path& target,
                                                       std::span<const std::uint8_t> bytes) {
    const std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return vellix::ReplaceFileContents(target, contents).removedLeftovers;
}

}  // namespace vxrc
