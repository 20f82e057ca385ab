/*
 * Turns a story's columns into plain lists of styles and paragraphs, and back. The columns refer
 * to a style by a code and the lists by its name, so each direction has a lambda that translates
 * between the two.
 */
#include "odt/FlatStory.h"

namespace vellix::odt {

FlatStory Flatten(const StoryContents& contents) {
    FlatStory flat;
    // Code 0 means no style and code n the style in row n - 1, so code 3 names row 2.
    auto nameOf = [&](KeepColumns::StyleCode code) {
        return code == 0 ? std::nullopt : std::optional<std::string>(contents.StyleName(code - 1));
    };
    for (KeepColumns::Row style = 0; style < contents.CountStyles(); ++style) {
        flat.styles.push_back(FlatStyle{contents.StyleName(style), nameOf(contents.StyleColumns().GetStyle(style)),
                                        OwnValues(contents.StyleColumns(), style)});
    }
    for (KeepColumns::Row paragraph = 0; paragraph < contents.CountParagraphs(); ++paragraph) {
        flat.paragraphs.push_back(FlatParagraph{std::string(contents.Text(paragraph)),
                                                nameOf(contents.ParagraphColumns().GetStyle(paragraph)),
                                                OwnValues(contents.ParagraphColumns(), paragraph)});
    }
    return flat;
}

StoryData Unflatten(const StoryHead& head, const FlatStory& flat) {
    StoryData story;
    static_cast<StoryHead&>(story) = head;
    StoryContents& contents = story.contents;
    // The first style of that name gives its index plus one. A name that is not in the list gives
    // 0, the same as no name.
    auto codeOf = [&](const std::optional<std::string>& name) -> KeepColumns::StyleCode {
        if (!name) return 0;
        for (std::size_t style = 0; style < flat.styles.size(); ++style) {
            if (flat.styles[style].name == *name) return static_cast<KeepColumns::StyleCode>(style + 1);
        }
        return 0;
    };
    // Styles are all added before they are linked, since one may be based on another further down.
    // Codes are list positions, so rows must come out in list order.
    for (const FlatStyle& style : flat.styles)
        SetOwnValues(contents.StyleColumns(), contents.AddStyle(style.name), style.keep);
    for (std::size_t style = 0; style < flat.styles.size(); ++style) {
        contents.StyleColumns().SetStyle(static_cast<KeepColumns::Row>(style), codeOf(flat.styles[style].basedOn));
    }
    for (const FlatParagraph& paragraph : flat.paragraphs) {
        const KeepColumns::Row row = contents.AddParagraph(paragraph.text, false);
        SetOwnValues(contents.ParagraphColumns(), row, paragraph.keep);
        contents.ParagraphColumns().SetStyle(row, codeOf(paragraph.style));
    }
    return story;
}

}  // namespace vellix::odt
