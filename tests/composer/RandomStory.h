// Random stories for the composer's property tests: paragraphs of random words, each keep
// option set now and then, some of them out of what a column can hold.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "composer/Composer.h"

namespace vellix::composer::test {

// One paragraph with random words for lines of `width` characters and random keep options.
inline Paragraph RandomParagraph(std::mt19937& random, int width) {
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    Paragraph paragraph;
    for (int word = pick(0, 3 * width / 2); word > 0; --word) {
        paragraph.text += std::string(static_cast<std::size_t>(pick(1, width + 3)), 'w') + " ";
    }
    paragraph.keepWithNext = pick(0, 9) < 6 ? 0 : pick(1, 5);
    paragraph.keepTogether = pick(0, 9) < 3;
    paragraph.keepAllLines = pick(0, 1) == 0;
    paragraph.keepFirst = pick(0, 9) == 0 ? pick(1, 50) : pick(1, 4);
    paragraph.keepLast = pick(0, 9) == 0 ? pick(1, 50) : pick(1, 4);
    paragraph.start = pick(0, 9) < 8 ? StartParagraph::Anywhere : static_cast<StartParagraph>(pick(1, 5));
    return paragraph;
}

inline std::vector<Paragraph> RandomStory(std::mt19937& random, std::size_t count, int width) {
    std::vector<Paragraph> story;
    story.reserve(count);
    for (std::size_t index = 0; index < count; ++index) story.push_back(RandomParagraph(random, width));
    return story;
}

}  // namespace vellix::composer::test
