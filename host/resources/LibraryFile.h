// A plug-in library file opened for reading: a regular file of a size a library may have,
// read as an ELF image through the format layer.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "io/RegularFile.h"
#include "vx/formats/ElfImage.h"

namespace vellix {

inline constexpr std::uint64_t kMaxLibraryFileSize = std::uint64_t{1} << 30;

// Throws ResourceError naming the file and why it cannot be read.
RegularFile OpenLibraryFile(const FilePath& file);

// Reads as RegularFile::ReadAt does; a failure of the system throws ResourceError.
bool ReadLibraryAt(RegularFile& library, std::uint64_t offset, std::span<std::uint8_t> into);

// The image of the opened `library`, which reads from it and must not outlive it.
vx::formats::ElfImage ElfImageOf(RegularFile& library, const FilePath& file);

// The bytes of the section named `sectionName` of the opened `library`.
std::vector<std::uint8_t> ReadElfSection(RegularFile& library, const FilePath& file, std::string_view sectionName);

}  // namespace vellix
