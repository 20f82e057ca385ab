// The paragraphs whose keep settings a run of journal entries may have changed, in effect or
// in who gives them (the paragraph itself or a style): the rows the entries wrote, and every
// paragraph that follows a style they wrote or a style based on it. What an edit changed is
// found there, at the cost of the entries and a pass over the paragraphs' style codes where
// a style was written, rather than by comparing every paragraph.
#pragma once

#include <vector>

#include "text/Document.h"
#include "text/StoryJournal.h"

namespace vellix {

// Ascending, apart from each other and not touching.
std::vector<ParagraphRange> ParagraphsTouched(const Story& story, StoryJournal::Entries entries);

// The paragraphs of the ranges as ranges ascending, apart from each other and not touching.
std::vector<ParagraphRange> MergedRanges(std::vector<ParagraphRange> ranges);

}  // namespace vellix
