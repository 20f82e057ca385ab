// The bytes of a file the build made, such as the built plug-in library or its container.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace vx::formats {

inline std::vector<std::uint8_t> FileBytes(const char* file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace vx::formats
