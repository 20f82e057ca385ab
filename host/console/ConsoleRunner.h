// Runs the Keep Options console: interactive at a terminal, or the same commands read line
// by line from a script or a pipe, stopping at the first failing one.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "console/ConsoleSession.h"

namespace vellix {

// Interactive when `script` is absent and standard input is a terminal. Returns the exit
// code: 0, or 1 after a failure (named with its line in a script).
int RunConsole(const ConsoleOptions& options, const std::optional<std::filesystem::path>& script, std::istream& in,
               std::ostream& out, std::ostream& err);

}  // namespace vellix
