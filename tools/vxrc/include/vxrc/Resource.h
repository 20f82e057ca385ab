// One compiled resource, with the place of its definition for messages.
#pragma once

#include <cstdint>
#include <vector>

#include "vxrc/CompileError.h"

namespace vxrc {

// A resource that another one names and that must therefore be compiled alongside it.
struct ResourceReference {
    std::uint32_t type = 0;
    std::uint32_t id = 0;
    SourceLocation where;
};

struct Resource {
    std::uint32_t type = 0;
    std::uint32_t id = 0;
    std::uint32_t language = 0;
    std::vector<std::uint8_t> data;
    SourceLocation where;
    std::vector<ResourceReference> references;
};

}  // namespace vxrc
