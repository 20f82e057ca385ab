// A story as its file holds it: paragraphs with their text and keep settings, and
// paragraph styles whose settings may be unset. A paragraph may follow a style, and a style
// may be based on another, both by name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "stories/KeepSettings.h"

namespace vellix {

struct ParagraphData {
    std::string text;  // UTF-8
    // Every setting set for a paragraph of no style; for one that follows a style, what it
    // sets itself.
    KeepValues keep;
    std::optional<std::string> style;
};

struct StyleData {
    std::string name;
    KeepValues keep;  // unset settings have no value
    std::optional<std::string> basedOn;
};

// The pages the story flows through: the number of columns of each frame of a page, the
// lines of a column and the characters of a line.
struct GeometryData {
    std::vector<int> frameColumns;
    int linesPerColumn = 8;
    int charactersPerLine = 28;
};

struct StoryData {
    std::string name;
    bool locked = false;
    std::optional<GeometryData> geometry;
    std::vector<ParagraphData> paragraphs;
    std::vector<StyleData> styles;
};

// A dozen paragraphs whose settings differ, so that a selection of several shows mixed
// states at once, and two styles.
StoryData SampleStory();

}  // namespace vellix
