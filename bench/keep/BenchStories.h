// Stories of any length for the keep benchmarks, and the plain passes over a story's own
// storage that the panel's work is measured against.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "stories/KeepSettings.h"
#include "stories/StoryData.h"
#include "text/Story.h"

namespace keepbench {

// Every setting set, in the order of vellix::KeepSettingTable().
using Settings = std::array<std::int32_t, vellix::kKeepSettingCount>;

// Keep together at start and end of the paragraph, so that every control of the panel is
// enabled and shows a number, a state or an entry.
inline constexpr Settings kFirstSettings = {1, 1, 0, 2, 3, 1};
// Each setting differs from kFirstSettings.
inline constexpr Settings kOtherSettings = {2, 0, 1, 4, 5, 3};

// Writes `first` to the first paragraph and `rest` to all others, straight into the story.
void Arrange(vellix::Story& story, const Settings& first, const Settings& rest);

// The sample story's paragraphs, texts and settings, repeated to `count` paragraphs.
vellix::StoryData RepeatedSampleStory(std::size_t count);

// Which settings differ between the paragraphs: the limit of what a refresh of the panel
// has to find out, read in one pass straight from the paragraphs.
std::array<bool, vellix::kKeepSettingCount> ReadSettingsOnce(vellix::Story& story);

// Writes one setting to every paragraph, straight into the story.
void WriteSetting(vellix::Story& story, ClassID attributeClass, std::int32_t value);

}  // namespace keepbench
