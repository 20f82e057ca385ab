// Moves a story between its file form and the document Vellix edits.
#pragma once

#include "stories/StoryData.h"
#include "text/Document.h"

namespace vellix {

// The document's (empty) story takes over the data's paragraphs and styles, and its lock.
void LoadStory(StoryData&& data, Document& document);
// What the document's story file holds beside its contents (Story::Contents): the name and
// the lock; the pages are the session's.
StoryHead HeadOf(Document& document);

// The keep values of a paragraph (in effect) or style (its own) of the story.
KeepValues ValuesOf(const ITextAttributes& item);
// What the paragraph or style sets itself.
KeepValues OwnValuesOf(const AttributeSet& item);

}  // namespace vellix
