// A story as its file holds it: paragraphs with their text and keep settings, and
// paragraph styles whose settings may be unset.
#pragma once

#include <string>
#include <vector>

#include "stories/KeepSettings.h"

namespace vellix {

struct ParagraphData {
    std::string text;  // UTF-8
    KeepValues keep;   // every setting set
};

struct StyleData {
    std::string name;
    KeepValues keep;  // unset settings have no value
};

struct StoryData {
    std::string name;
    bool locked = false;
    std::vector<ParagraphData> paragraphs;
    std::vector<StyleData> styles;
};

// A dozen paragraphs whose settings differ, so that a selection of several shows mixed
// states at once, and two styles.
StoryData SampleStory();

}  // namespace vellix
