// The import directory of a PE image: for each DLL that the image names, the functions and
// data it takes from that DLL, by name or by ordinal. Both widths of the import tables
// (PE32 and PE32+) are read, with the import lookup table or, where a linker left none,
// the address table. Every table and name is checked against its section before it is read;
// a fault throws FormatError naming the file, the offset and what was expected.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vx/formats/PeImage.h"

namespace vx::formats {

struct PeImport {
    std::string module;         // the DLL's name as the image stores it
    std::string name;           // empty for an import by ordinal
    std::uint16_t ordinal = 0;  // for an import by ordinal
};

// Every import, in the order of the directory and of each DLL's table; none when the image
// has no import directory.
std::vector<PeImport> Imports(const PeImage& image);

}  // namespace vx::formats
