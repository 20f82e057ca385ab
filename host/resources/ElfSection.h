// Reads one section of a 64-bit little-endian ELF file through the file's section headers,
// from the file itself rather than a loaded image, so that sections that are never loaded
// can be read too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/RegularFile.h"

namespace vellix {

// A plug-in library file opened for reading: a regular file of at most this many bytes.
inline constexpr std::uint64_t kMaxLibraryFileSize = std::uint64_t{1} << 30;
// Throws ResourceError naming the file and why it cannot be read.
RegularFile OpenLibraryFile(const std::filesystem::path& file);

// The bytes of the section named `sectionName`. Every offset and size is checked against
// the file before it is read; a fault throws ResourceError naming the file, the offset and
// what was expected.
std::vector<std::uint8_t> ReadElfSection(const std::filesystem::path& file, std::string_view sectionName);

// The same from the bytes of a whole file held in memory; `fileName` names it in messages.
std::vector<std::uint8_t> ReadElfSection(std::span<const std::uint8_t> file, std::string_view sectionName,
                                         const std::string& fileName);

}  // namespace vellix
