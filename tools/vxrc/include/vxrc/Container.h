// The .vxrsrc form of the resources: the format layer's resource container.
#pragma once

#include <cstdint>
#include <vector>

#include "vxrc/Resource.h"

namespace vxrc {

// The resources must be linked (sorted, no duplicates). Throws CompileError at the first
// resource that would put the container past 4 GiB.
std::vector<std::uint8_t> WriteContainer(const std::vector<Resource>& linked);

}  // namespace vxrc
