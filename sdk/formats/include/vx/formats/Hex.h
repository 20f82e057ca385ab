// How messages and listings show IDs, tags and offsets.
#pragma once

#include <cstdint>
#include <string>

namespace vx::formats {

// "0x4E0B": at least `digits` hexadecimal digits.
std::string Hex(std::uint64_t value, int digits = 4);

}  // namespace vx::formats
