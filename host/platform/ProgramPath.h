// The full path of the running program, as the system knows it.
#pragma once

#include <optional>

#include "io/FilePath.h"

namespace vellix {

// Empty when the system cannot tell.
std::optional<FilePath> ProgramPath();

}  // namespace vellix
