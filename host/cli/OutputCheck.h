// What a command wrote must have reached its output: lost output is a failure, however the
// command itself ended.
#pragma once

#include <ostream>

namespace vellix {

// Flushes `out`; when it or an earlier write failed, says so on `err` and returns 1, else
// the command's own status.
int CheckOutput(int status, std::ostream& out, std::ostream& err);

}  // namespace vellix
