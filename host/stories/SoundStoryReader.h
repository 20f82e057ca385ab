// The fast reader of story files: simdjson's parser (its DOM, whose kernels it picks for the
// processor at run time), then the story's data from it through the StoryBuilder that the
// full reader drives too, so with its every check, but without the place of a fault. It
// refuses whatever is not plainly sound, also what the full reader might still accept (a
// number of lines written as 2.0), so that the full reader decides about every text it does
// not take.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "stories/StoryData.h"

namespace vellix {

// The bytes readable past the end of a text handed to ReadSoundStory.
inline constexpr std::size_t kStoryTextPadding = 64;

// Nothing when the text is no sound story. `text` must be followed by kStoryTextPadding
// readable bytes.
std::optional<StoryData> ReadSoundStory(std::string_view text);

}  // namespace vellix
