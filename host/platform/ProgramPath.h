// The full path of the running program, as the system knows it.
#pragma once

#include <filesystem>
#include <optional>

namespace vellix {

// Empty when the system cannot tell.
std::optional<std::filesystem::path> ProgramPath();

}  // namespace vellix
