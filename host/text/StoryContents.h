// What a story holds, as plain data: its paragraphs' texts one after another in one arena,
// their settings and styles in columns, and its styles' names, settings and bases. A story
// reader fills one and a story takes it over whole (Story::Adopt), so that a story is read
// straight into the storage it is edited in; the writer writes a story from it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/KeepColumns.h"
#include "text/TextArena.h"

namespace vellix {

class StoryContents {
public:
    using Row = KeepColumns::Row;

    // A paragraph of the text, with every setting at its attribute's default or with none set,
    // and no style.
    Row AddParagraph(std::string_view text, bool withDefaults);
    // Adds `text` to the end of the text of the paragraph added last.
    void AppendToLastText(std::string_view text);
    std::size_t CountParagraphs() const { return fTextEnds.size(); }
    std::string_view Text(Row paragraph) const {
        return fTexts.Slice(paragraph == 0 ? 0 : fTextEnds[paragraph - 1], fTextEnds[paragraph]);
    }
    std::size_t TextBytes() const { return fTexts.Size(); }

    // A style of the name with no setting set and no base.
    Row AddStyle(std::string name);
    std::size_t CountStyles() const { return fStyleNames.size(); }
    const std::string& StyleName(Row style) const { return fStyleNames[style]; }
    void RenameStyle(Row style, std::string_view name) { fStyleNames[style].assign(name); }

    // The settings by row: a paragraph's style code names the style it follows, a style's the
    // style it is based on.
    KeepColumns& ParagraphColumns() { return fParagraphColumns; }
    const KeepColumns& ParagraphColumns() const { return fParagraphColumns; }
    KeepColumns& StyleColumns() { return fStyleColumns; }
    const KeepColumns& StyleColumns() const { return fStyleColumns; }

    // Room for `paragraphs` paragraphs and `textBytes` bytes of text in all.
    void Reserve(std::size_t paragraphs, std::size_t textBytes);
    // Gives back the text room reserved beyond what it holds. (Room the columns never wrote
    // to costs address space, not memory.)
    void ShrinkToFit();

private:
    TextArena fTexts;
    std::vector<std::size_t> fTextEnds;  // where each paragraph's text ends in fTexts
    KeepColumns fParagraphColumns;
    KeepColumns fStyleColumns;
    std::vector<std::string> fStyleNames;
};

}  // namespace vellix
