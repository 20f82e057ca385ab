// One resource as a library file or a container holds it: numbered by type, ID and
// language, its bytes a view into the bytes it was read from.
#pragma once

#include <cstdint>
#include <span>

namespace vx::formats {

struct ResourceEntry {
    std::uint32_t type = 0;
    std::uint32_t id = 0;
    std::uint32_t language = 0;
    std::span<const std::uint8_t> data;
};

}  // namespace vx::formats
