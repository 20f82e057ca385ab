// Moves a story between its file form and the document Vellix edits.
#pragma once

#include "stories/StoryData.h"
#include "text/Document.h"

namespace vellix {

// Fills the document's (empty) story from the data.
void LoadStory(const StoryData& data, Document& document);
// The document's story as its file holds it.
StoryData SaveStory(Document& document);

// The keep values of a paragraph (in effect) or style (its own) of the story.
KeepValues ValuesOf(const ITextAttributes& item);
// What the paragraph or style sets itself.
KeepValues OwnValuesOf(const AttributeSet& item);

}  // namespace vellix
