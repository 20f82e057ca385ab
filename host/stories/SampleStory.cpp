/*
 * Builds a small ready-made story in code, with paragraphs whose settings between them use all six
 * start positions, and two styles. Each paragraph or style is added first, which gives its row,
 * and SetOwnValues then fills that row in the matching columns. Paragraphs set every keep setting,
 * while the styles set just some.
 */
#include "stories/StoryData.h"

namespace vellix {
namespace {
struct SampleParagraph {
    std::string_view text;
    KeepValues keep;
};

// The values are placed by position, so their order must follow the KeepSetting enum; a swap of
// `first` and `last` would compile and go unnoticed. Booleans become 1 or 0, since KeepValues
// holds only numbers.
KeepValues Settings(std::int32_t keepWithNext, bool together, bool allLines, std::int32_t first, std::int32_t last,
                    std::int32_t start) {
    return {keepWithNext, together ? 1 : 0, allLines ? 1 : 0, first, last, start};
}
}  // namespace

StoryData SampleStory() {
    const SampleParagraph paragraphs[] = {
        {"Keeping together", Settings(2, false, true, 2, 2, 0)},
        {"A heading should stay with the first lines of the text it introduces, or a reader finds "
         "it alone at the foot of a column.",
         Settings(0, false, true, 2, 2, 0)},
        {"The keep options say how a paragraph may break across columns, frames and pages.",
         Settings(1, true, true, 2, 2, 0)},
        {"Keep lines together, all of them, moves a short paragraph whole into the next column.",
         Settings(0, true, true, 2, 2, 0)},
        {"At start and end of paragraph, a long paragraph may break, but leaves at least a few lines "
         "together on each side of the break, so no line stands alone.",
         Settings(0, true, false, 2, 3, 0)},
        {"Chapter two", Settings(3, false, true, 2, 2, 2)},
        {"Where a paragraph may start: anywhere, in the next column, in the next frame, or on the "
         "next page, the next odd page or the next even page.",
         Settings(0, false, true, 2, 2, 0)},
        {"This one starts in the next column.", Settings(0, false, true, 2, 2, 1)},
        {"This one starts in the next frame, below the columns of the first.", Settings(0, true, false, 3, 2, 3)},
        {"Appendix", Settings(2, false, true, 2, 2, 4)},
        {"An appendix that opens on an odd page, as books have them.", Settings(0, true, true, 2, 2, 0)},
        {"A closing note that starts on an even page.", Settings(0, false, true, 4, 4, 5)},
    };
    StoryData story;
    story.name = "Keeping together";
    StoryContents& contents = story.contents;
    for (const SampleParagraph& paragraph : paragraphs) {
        // The two calls in the arguments may run in either order, so ParagraphColumns() must refer
        // to the same columns before and after the paragraph is added.
        SetOwnValues(contents.ParagraphColumns(), contents.AddParagraph(paragraph.text, false), paragraph.keep);
    }
    // Starts with nothing set. The four settings not assigned here stay empty, and SetOwnValues
    // passes over them, so the style says nothing about them.
    KeepValues heading;
    heading[static_cast<std::size_t>(KeepSetting::kKeepWithNext)] = 2;
    heading[static_cast<std::size_t>(KeepSetting::kKeepTogether)] = 1;
    SetOwnValues(contents.StyleColumns(), contents.AddStyle("Heading"), heading);
    KeepValues body;
    // A 0 set on purpose: the style turns this setting off, which differs from leaving it unset as
    // it does keepWithNext, keepTogether and start.
    body[static_cast<std::size_t>(KeepSetting::kKeepAllLines)] = 0;
    body[static_cast<std::size_t>(KeepSetting::kKeepFirst)] = 2;
    body[static_cast<std::size_t>(KeepSetting::kKeepLast)] = 2;
    SetOwnValues(contents.StyleColumns(), contents.AddStyle("Body"), body);
    return story;
}

}  // namespace vellix
