// Runs the Keep Options console: interactive at a terminal, or the same commands read line
// by line from a script or a pipe, stopping at the first failing one (or, told to keep
// going, naming each and going on).
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "console/ConsoleSession.h"

namespace vellix {

// Interactive when `script` is absent and standard input is a terminal. Returns the exit
// code: 0, or 1 after a failure (named with its line in a script). Ending with unsaved
// changes asks once at a terminal and warns in a script; `quit!` leaves without a word.
int RunConsole(const ConsoleOptions& options, const std::optional<std::filesystem::path>& script, std::istream& in,
               std::ostream& out, std::ostream& err);

}  // namespace vellix
