// The whole compilation: ID headers and sources in, container bytes out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vxrc {

// Throws CompileError at the first fault, naming file, line and column.
std::vector<std::uint8_t> CompileContainer(const std::vector<std::filesystem::path>& idHeaders,
                                           const std::vector<std::filesystem::path>& sources);

}  // namespace vxrc
