// A story as its file holds it: paragraphs with their text (UTF-8) and keep settings, and
// paragraph styles whose settings may be unset. A paragraph may follow a style, and a style
// may be based on another. A paragraph of no style carries every setting; one that follows a
// style, what it sets itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "stories/KeepSettings.h"
#include "text/StoryContents.h"

namespace vellix {

// The pages the story flows through: the number of columns of each frame of a page, the
// lines of a column and the characters of a line.
struct GeometryData {
    std::vector<int> frameColumns;
    int linesPerColumn = 8;
    int charactersPerLine = 28;
};

// What a story file holds beside its paragraphs and styles.
struct StoryHead {
    std::string name;
    bool locked = false;
    std::optional<GeometryData> geometry;
};

// The paragraphs and styles as a story keeps them, so that a story read is taken over whole
// (Story::Adopt) and a story is written from its own contents.
struct StoryData : StoryHead {
    StoryContents contents;
};

// A dozen paragraphs whose settings differ, so that a selection of several shows mixed
// states at once, and two styles.
StoryData SampleStory();

}  // namespace vellix
