// The text of a story file, read by both story readers: whatever the fast reader takes, the
// full reader must take too, as the same story.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "stories/SoundStoryReader.h"
#include "stories/StoryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vellix;
    std::string padded(reinterpret_cast<const char*>(data), size);
    padded.append(kStoryTextPadding, '\0');
    const std::optional<StoryData> fast = ReadSoundStory(std::string_view(padded.data(), size));
    if (!fast) return 0;
    try {
        if (FormatStory(ParseStoryInFull(std::string_view(padded.data(), size), "fuzzed.json")) != FormatStory(*fast)) {
            std::abort();
        }
    } catch (const StoryError&) {
        std::abort();
    }
    return 0;
}
