// The container that holds a plug-in's resources, whatever file carries it: the 4 bytes
// "VXRS", a 32-bit format version, a 32-bit count, that many directory entries (type, ID,
// language, offset from the container's start, size), sorted by type, ID and language,
// then the data of each resource at a 4-byte aligned offset. All little-endian.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "resources/ResourceStore.h"

namespace vellix {

inline constexpr std::uint32_t kResourceContainerVersion = 1;

// The entries of the container; their data spans point into `container`. `name` names the
// container in messages, e.g. "section .vxrsrc of /x/Corvalle.so".
std::vector<ResourceEntry> ParseResourceContainer(std::span<const std::uint8_t> container, const std::string& name);

}  // namespace vellix
