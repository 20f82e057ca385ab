// The files that seed the fuzz targets, built from the resources of a real plug-in.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vellix::fuzz {

// The smallest 64-bit little-endian ELF file that holds `resources` as its .vxrsrc
// section, beside a .bss section without file data and the section name table.
std::vector<std::uint8_t> BuildElfFile(std::span<const std::uint8_t> resources);

}  // namespace vellix::fuzz
