// The stored string that views, entry lists and string tables share: a 32-bit marker, a
// 16-bit byte count, then that many bytes of code page 1252 text, no terminator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace vx::formats {

inline constexpr std::uint32_t kStoredStringMarker = 1;
// Marker and byte count: the size of an empty stored string.
inline constexpr std::size_t kStoredStringHeaderSize = 4 + 2;
inline constexpr std::size_t kStoredStringLongest = std::numeric_limits<std::uint16_t>::max();

}  // namespace vx::formats
