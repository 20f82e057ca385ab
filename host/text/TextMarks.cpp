#include "text/TextMarks.h"

#include "text/TextSelection.h"
#include "vx/InterfacePtr.h"

namespace vellix {

TextMarks::TextMarks(IDtUnknown* owner) : ImplementationOf(owner) {}

TextSelection* TextMarks::Selection() const {
    InterfacePtr<ITextSelection> selection(GetOwner());
    // Both are parts of the application object, which the caller holds.
    return dynamic_cast<TextSelection*>(selection.get());
}

Story* TextMarks::CurrentStory() const {
    TextSelection* selection = Selection();
    Document* document = selection ? selection->GetDocument() : nullptr;
    return document ? &document->GetStory() : nullptr;
}

// A mark is the story's revision plus one, so that no mark is 0.
std::uint64_t TextMarks::MarkStory() {
    Story* story = CurrentStory();
    if (!story) return 0;
    if (!story->Journal().IsRecording()) story->StartJournal();
    story->Journal().Keep(story->GetRevision());
    fMarkedDocument = Selection()->CountDocumentChanges();
    return story->GetRevision() + 1;
}

bool16 TextMarks::TakeBackTo(std::uint64_t mark) {
    Story* story = CurrentStory();
    if (!story || mark == 0 || fMarkedDocument != Selection()->CountDocumentChanges()) return kFalse16;
    return ToBool16(story->TakeBack(mark - 1, story->GetRevision()));
}

std::uint64_t TextMarks::MarkSelection() {
    TextSelection* selection = Selection();
    return selection ? selection->CountItemChanges() : 0;
}

}  // namespace vellix
