// `vellix serve`: the Keep Options panel, the story and its pages as a local web page.
#pragma once

#include <iosfwd>
#include <string>

#include "session/KeepSession.h"

namespace vellix {

struct ServeOptions {
    SessionOptions session;
    std::string address = "127.0.0.1";
    int port = 8080;  // 0 for any free port
};

// Prints the address to open, with the run's token, and serves until SIGINT or SIGTERM.
// Returns 0, or 1 when the session cannot start or ends holding objects it did not hold
// once loaded.
int RunServe(const ServeOptions& options, std::ostream& out, std::ostream& err);

}  // namespace vellix
