/*
 * Builds a story's contents row by row, adding to the texts or names and to the columns together
 * so that one row number serves both.
 */
#include "text/StoryContents.h"

namespace vellix {

StoryContents::Row StoryContents::AddParagraph(std::string_view text, bool withDefaults) {
    // Opens an empty paragraph whose end the append then moves: "ab" and "cde" give ends 2 and 5.
    fTextEnds.push_back(fTexts.Size());
    AppendToLastText(text);
    return fParagraphColumns.Add(withDefaults);
}

void StoryContents::AppendToLastText(std::string_view text) {
    fTexts.Append(text);
    fTextEnds.back() = fTexts.Size();
}

StoryContents::Row StoryContents::AddStyle(std::string name) {
    fStyleNames.push_back(std::move(name));
    return fStyleColumns.Add(false);
}

void StoryContents::Reserve(std::size_t paragraphs, std::size_t textBytes) {
    fTextEnds.reserve(paragraphs);
    fParagraphColumns.Reserve(paragraphs);
    fTexts.Reserve(textBytes);
}

void StoryContents::ShrinkToFit() { fTexts.ShrinkToFit(); }

}  // namespace vellix
