// The stories the composer's benchmarks lay out.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "composer/Composer.h"

namespace composerbench {

using vellix::composer::Paragraph;
using vellix::composer::StartParagraph;

inline constexpr std::array<const char*, 12> kWords = {"keep",  "with", "next", "lines", "together",  "column",
                                                       "frame", "page", "odd",  "even",  "paragraph", "a"};

// Short paragraphs of one to four lines with every keep option in a fixed mix.
inline std::vector<Paragraph> Story(std::size_t count) {
    std::vector<Paragraph> story(count);
    for (std::size_t index = 0; index < count; ++index) {
        Paragraph& paragraph = story[index];
        const std::size_t words = 3 + (index * 7) % 17;
        for (std::size_t word = 0; word < words; ++word) {
            paragraph.text += kWords[(index + word * 5) % kWords.size()];
            paragraph.text += ' ';
        }
        paragraph.keepWithNext = index % 5 == 0 ? 1 + static_cast<int>(index % 3) : 0;
        paragraph.keepTogether = index % 7 == 0 || index % 11 == 0;
        paragraph.keepAllLines = index % 7 == 0;
        if (index % 97 == 0) paragraph.start = StartParagraph::InNextColumn;
        if (index % 389 == 0) paragraph.start = StartParagraph::OnNextPage;
        if (index % 1009 == 0) paragraph.start = StartParagraph::OnNextOddPage;
    }
    return story;
}

// The same texts, each keeping 1 to 5 lines with the next and its lines together: all of
// them or 2 at the start and 2 at the end, in turn.
inline std::vector<Paragraph> CollidingStory(std::size_t count) {
    std::vector<Paragraph> story = Story(count);
    for (std::size_t index = 0; index < count; ++index) {
        Paragraph& paragraph = story[index];
        paragraph.keepWithNext = 1 + static_cast<int>(index % 5);
        paragraph.keepTogether = true;
        paragraph.keepAllLines = index % 2 == 0;
    }
    return story;
}

}  // namespace composerbench
