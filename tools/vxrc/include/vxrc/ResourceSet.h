// Joins the resources of all sources of one container.
#pragma once

#include <vector>

#include "vxrc/Resource.h"

namespace vxrc {

// Sorts by type, then ID, then language. Fails when a type and ID is defined twice (naming
// both places) or when a resource names one that no source defines.
std::vector<Resource> LinkResources(std::vector<Resource> resources);

}  // namespace vxrc
