// The whole compilation: ID headers and sources in, the bytes of one output form out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vxrc {

// The .vxrsrc container, or the .res file of the Windows resource tools.
enum class OutputForm { kContainer, kResFile };

// Throws CompileError at the first fault, naming file, line and column.
std::vector<std::uint8_t> Compile(const std::vector<std::filesystem::path>& idHeaders,
                                  const std::vector<std::filesystem::path>& sources, OutputForm form);

inline std::vector<std::uint8_t> CompileContainer(const std::vector<std::filesystem::path>& idHeaders,
                                                  const std::vector<std::filesystem::path>& sources) {
    return Compile(idHeaders, sources, OutputForm::kContainer);
}

}  // namespace vxrc
