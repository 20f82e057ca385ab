/*
 * Builds a ready-made story in memory: twelve paragraphs whose texts talk about the keep options
 * they carry, and two styles. The local Paragraph helper turns plain arguments into the six stored
 * values, so that each paragraph reads as one row. Geometry and the locked flag are left as
 * StoryData starts them.
 */
#include "stories/StoryData.h"

namespace vellix {
namespace {
ParagraphData Paragraph(std::string text, std::int32_t keepWithNext, bool together, bool allLines, std::int32_t first,
                        std::int32_t last, std::int32_t start) {
    ParagraphData paragraph{std::move(text), ParagraphDefaults(), std::nullopt};
    // The values must follow the order of KeepSetting, since the array is indexed by it. All six
    // are replaced, so none of the defaults from the line above stays.
    paragraph.keep = {keepWithNext, together ? 1 : 0, allLines ? 1 : 0, first, last, start};
    return paragraph;
}
}  // namespace

StoryData SampleStory() {
    StoryData story;
    story.name = "Keeping together";
    // Between them the paragraphs use every start position from 0 to 5. "Chapter two", for
    // example, keeps with the next 3 lines, keeps all its lines, has 2 for first and last lines,
    // and starts on the next page (2).
    story.paragraphs = {
        Paragraph("Keeping together", 2, false, true, 2, 2, 0),
        Paragraph("A heading should stay with the first lines of the text it introduces, or a reader finds "
                  "it alone at the foot of a column.",
                  0, false, true, 2, 2, 0),
        Paragraph("The keep options say how a paragraph may break across columns, frames and pages.", 1, true, true, 2,
                  2, 0),
        Paragraph("Keep lines together, all of them, moves a short paragraph whole into the next column.", 0, true,
                  true, 2, 2, 0),
        Paragraph("At start and end of paragraph, a long paragraph may break, but leaves at least a few lines "
                  "together on each side of the break, so no line stands alone.",
                  0, true, false, 2, 3, 0),
        Paragraph("Chapter two", 3, false, true, 2, 2, 2),
        Paragraph("Where a paragraph may start: anywhere, in the next column, in the next frame, or on the "
                  "next page, the next odd page or the next even page.",
                  0, false, true, 2, 2, 0),
        Paragraph("This one starts in the next column.", 0, false, true, 2, 2, 1),
        Paragraph("This one starts in the next frame, below the columns of the first.", 0, true, false, 3, 2, 3),
        Paragraph("Appendix", 2, false, true, 2, 2, 4),
        Paragraph("An appendix that opens on an odd page, as books have them.", 0, true, true, 2, 2, 0),
        Paragraph("A closing note that starts on an even page.", 0, false, true, 4, 4, 5),
    };
    // The empty braces leave all six settings unset, unlike a paragraph, which gets a value for
    // each. Heading then sets two of them and leaves four open.
    StyleData heading{"Heading", {}, std::nullopt};
    heading.keep[static_cast<std::size_t>(KeepSetting::kKeepWithNext)] = 2;
    heading.keep[static_cast<std::size_t>(KeepSetting::kKeepTogether)] = 1;
    StyleData body{"Body", {}, std::nullopt};
    // A stored 0 is a set value, false. Without this line the setting would be unset, which JSON
    // shows as null.
    body.keep[static_cast<std::size_t>(KeepSetting::kKeepAllLines)] = 0;
    body.keep[static_cast<std::size_t>(KeepSetting::kKeepFirst)] = 2;
    body.keep[static_cast<std::size_t>(KeepSetting::kKeepLast)] = 2;
    story.styles = {heading, body};
    return story;
}

}  // namespace vellix
