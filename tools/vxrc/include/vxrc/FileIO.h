// Whole-file reading and writing for the compiler.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace vxrc {

// The file's bytes; throws CompileError naming the file when it cannot be read.
std::string ReadTextFile(const std::filesystem::path& file);

// Writes a temporary file beside the target and renames it over the target, so that the
// target is either complete or untouched. Throws CompileError naming the target on failure.
void WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace vxrc
