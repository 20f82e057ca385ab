// Whole-file reading and writing for the compiler.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vxrc {

// The file's bytes: a regular file of a size that sources have (vellix::ReadRegularFile).
// Throws vellix::FileError naming the file and why it cannot be read.
std::string ReadTextFile(const std::filesystem::path& file);

// Writes a temporary file beside the target, flushes it to disk and renames it over the
// target, so that the target is either complete or untouched (vellix::ReplaceFileContents).
// Throws vellix::FileError naming the target, the step and the system's reason. Returns
// the temporary files of earlier, interrupted writes of the target that it removed.
std::vector<std::filesystem::path> WriteFileAtomically(const std::filesystem::path& target,
                                                       std::span<const std::uint8_t> bytes);

}  // namespace vxrc
