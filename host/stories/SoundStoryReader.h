// The fast reader of story files: RapidJSON's reader hands the events of the text, one
// after another, to the StoryBuilder that the full reader drives too, so with its every
// check but without the place of a fault; nothing of the text but the story is kept, and no
// tree of it is built. It decodes each string where it stands in the text, which it so
// overwrites, and the builder copies it into the story. It refuses whatever is not plainly sound, also what the full
// reader might still accept (a number of lines written as 2.0), so that the full reader decides about every text it
// does not take.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "stories/StoryData.h"

namespace vellix {

// The bytes readable past the end of a text handed to ReadSoundStory, the first of them 0.
inline constexpr std::size_t kStoryTextPadding = 64;

// Nothing when the text is no sound story. `text` must hold no NUL byte and be followed by
// kStoryTextPadding readable bytes, the first of them NUL; it is overwritten either way.
std::optional<StoryData> ReadSoundStory(std::span<char> text);

}  // namespace vellix
