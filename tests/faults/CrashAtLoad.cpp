// A library whose loading ends the process that loads it, as a damaged library can crash the
// system's dynamic loader: its initialiser raises the signal that VX_CRASH_SIGNAL names by
// its number (SIGSEGV when it names none).
#include <csignal>
#include <cstdlib>

namespace {
const int kRaised = [] {
    const char* chosen = std::getenv("VX_CRASH_SIGNAL");
    return std::raise(chosen ? std::atoi(chosen) : SIGSEGV);
}();
}  // namespace
