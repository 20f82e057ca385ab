// The styles that a story file's paragraphs follow and its styles are based on, named in
// the file: each name must be the name of one style of the story, and no style may be based,
// through any chain, on itself. Both story readers check them after the whole story is read, as the
// styles may come after the paragraphs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "stories/StoryData.h"

namespace vellix {

// A paragraph that follows no style of the story still carries the defaults of what it
// leaves out (`defaults`, ParagraphDefaults() made once); one that follows a style takes
// those from the style.
void CompleteParagraph(ParagraphData& paragraph, const KeepValues& defaults);

struct StyleReferenceFault {
    enum class Where { kStyleName, kParagraphStyle, kStyleBase } where;
    std::size_t index;  // of the style whose own name, or the paragraph or style whose reference, is at fault
    std::string message;
};

// The first fault: a style named as an earlier one, then paragraphs, then styles' bases, each in
// the order of the file.
std::optional<StyleReferenceFault> FindStyleReferenceFault(const StoryData& story);

}  // namespace vellix
