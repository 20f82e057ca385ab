// The text of a story file, read by both story readers: whatever the fast reader takes, the
// full reader must take too, as the same story.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "stories/SoundStoryReader.h"
#include "stories/StoryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vellix;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The fast reader takes no NUL byte, which the readers' caller refuses first.
    if (text.find('\0') != std::string_view::npos) return 0;
    // The fast reader decodes strings where they stand.
    std::string padded(text);
    padded.append(kStoryTextPadding, '\0');
    const std::optional<StoryData> fast = ReadSoundStory(std::span(padded.data(), size));
    if (!fast) return 0;
    try {
        if (FormatStory(ParseStoryInFull(text, "fuzzed.json")) != FormatStory(*fast)) {
            std::abort();
        }
    } catch (const StoryError&) {
        std::abort();
    }
    return 0;
}
