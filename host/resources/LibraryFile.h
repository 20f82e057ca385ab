// A plug-in library file opened for reading: a regular file of a size a library may have,
// read as an ELF image through the format layer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "io/RegularFile.h"
#include "vx/formats/ElfImage.h"

namespace vellix {

inline constexpr std::uint64_t kMaxLibraryFileSize = std::uint64_t{1} << 30;

// Throws ResourceError naming the file and why it cannot be read.
RegularFile OpenLibraryFile(const std::filesystem::path& file);

// The image of the opened `library`, which reads from its stream and must not outlive it.
vx::formats::ElfImage ElfImageOf(RegularFile& library, const std::filesystem::path& file);

// The bytes of the section named `sectionName` of the opened `library`.
std::vector<std::uint8_t> ReadElfSection(RegularFile& library, const std::filesystem::path& file,
                                         std::string_view sectionName);

}  // namespace vellix
