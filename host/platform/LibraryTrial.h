// A library tried in a child process before Vellix loads it, as plug-in hosts scan plug-ins
// out of process: a library whose loading crashes the system's dynamic loader, or whose
// initialisers or entry crash or never end, ends the child, not Vellix.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "io/FilePath.h"

namespace vellix {

struct LibraryTrial {
    enum class Outcome {
        kSurvived,  // the child loaded it and called its GetPlugIn, or the loader refused it
        kKilled,    // by `signal`
        kTimedOut,  // and the child was ended
    };
    Outcome outcome = Outcome::kSurvived;
    int signal = 0;
};

// Opens the library in a child process, which runs its initialisers and calls its GetPlugIn,
// and waits up to `limit` for the child to end. None where the system starts no child of
// this process (Windows), or the child could not be started.
std::optional<LibraryTrial> TryInAChild(const FilePath& library, std::chrono::milliseconds limit);

// "signal 11 (Segmentation fault)"
std::string DescribeSignal(int signal);

}  // namespace vellix
