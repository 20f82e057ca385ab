// The .vxrsrc container: "VXRS", format version, count, a directory of (type, ID, language,
// offset, size) sorted by type, ID and language, then the data, each resource at a multiple
// of 4 with zero bytes between. All numbers are 32-bit little-endian.
#pragma once

#include <cstdint>
#include <vector>

#include "vxrc/Resource.h"

namespace vxrc {

inline constexpr std::uint32_t kContainerFormatVersion = 1;

// The resources must be linked (sorted, no duplicates).
std::vector<std::uint8_t> WriteContainer(const std::vector<Resource>& linked);

}  // namespace vxrc
