// Stories of any length for the keep benchmarks, and the raw loops over the bytes where a
// story keeps its settings that the panel's work is measured against: no call a paragraph,
// so what limits them is the memory's bandwidth.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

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

// Which settings differ between the paragraphs or are unset somewhere: what a show of the
// panel has to find out, by a loop over each of the story's columns of settings and its
// column of set-masks.
std::array<bool, vellix::kKeepSettingCount> ReadColumnsOnce(const vellix::Story& story);

// Makes every paragraph but the first follow a style that sets `style` and leave every
// setting to it; the first paragraph sets `first` itself.
void FollowStyle(vellix::Story& story, const Settings& first, const Settings& style);

// A story as people's stories are: 40 % of the paragraphs follow no style and set every
// setting, the rest follow one of five styles (Body, Lead based on Body, and Quote, Note and
// Caption based on Lead), and a quarter of those set one setting themselves; the settings
// differ from paragraph to paragraph. The styles are added to the story where it lacks them.
void ArrangeMixedStyles(vellix::Story& story);

// ReadColumnsOnce and a loop over the column of the paragraphs' styles: what a show of
// paragraphs that leave their settings to their style has to read.
std::array<bool, vellix::kKeepSettingCount> ReadStyledColumnsOnce(const vellix::Story& story);

// A column of one setting and the column of set-masks, shaped as a story of that many
// paragraphs keeps them, for the limit of writing one setting to every paragraph.
struct ColumnBytes {
    explicit ColumnBytes(std::size_t paragraphs) : values(paragraphs), masks(paragraphs) {}
    std::vector<std::int16_t> values;
    std::vector<std::uint8_t> masks;
};
// Writes the value to every row and marks it set: the loop an apply to every paragraph
// cannot beat.
void WriteColumnOnce(ColumnBytes& column, std::int16_t value, std::uint8_t setBit);

}  // namespace keepbench
