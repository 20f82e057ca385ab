// The text of a story file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "stories/StoryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vellix;
    try {
        const StoryData story = ParseStory(std::string_view(reinterpret_cast<const char*>(data), size), "fuzzed.json");
        // What was read whole must also write and read back.
        ParseStory(FormatStory(story), "formatted.json");
    } catch (const StoryError&) {
    }
    return 0;
}
