// A line typed at the console.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/CommandLine.h"

// Splits the raw bytes, which need no terminating null because the view carries their length;
// CommandLineError is an accepted outcome.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vellix;
    try {
        SplitCommandLine(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const CommandLineError&) {
    }
    return 0;
}
