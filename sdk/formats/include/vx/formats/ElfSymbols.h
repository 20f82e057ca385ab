// The dynamic symbol table of an ELF library: the names the library asks the dynamic
// linker to find in other libraries. Every entry and name is checked against its table
// before it is read; a fault throws FormatError naming the file, the offset and what was
// expected.
#pragma once

#include <string>
#include <vector>

#include "vx/formats/ElfImage.h"

namespace vx::formats {

inline constexpr std::size_t kElfSymbolSize = 24;

// The names of the undefined symbols of the dynamic symbol table, in table order, without
// the version that the dynamic linker matches them by; throws when the file has no dynamic
// symbol table.
std::vector<std::string> UndefinedDynamicSymbols(const ElfImage& image);

}  // namespace vx::formats
