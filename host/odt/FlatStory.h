// A story's paragraphs and styles as lists of their own, by index and by name: the form in
// which OpenDocument text is compared with a story and written, one paragraph or style at
// a time.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "stories/KeepSettings.h"
#include "stories/StoryData.h"

namespace vellix::odt {

struct FlatParagraph {
    std::string text;
    std::optional<std::string> style;
    KeepValues keep;  // what the paragraph sets itself; every setting for one of no style
};

struct FlatStyle {
    std::string name;
    std::optional<std::string> basedOn;
    KeepValues keep;
};

struct FlatStory {
    std::vector<FlatParagraph> paragraphs;
    std::vector<FlatStyle> styles;
};

FlatStory Flatten(const StoryContents& contents);
// The story of the head and the lists, whose styles' names it must name.
StoryData Unflatten(const StoryHead& head, const FlatStory& flat);

}  // namespace vellix::odt
