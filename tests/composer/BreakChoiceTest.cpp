// Stories whose keep rules cannot all be kept, on pages of one column: which break each
// column takes, and which rules give way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryBuilder.h"
#include "composer/Composer.h"
#include "support/CaseName.h"

namespace vellix::composer::test {
namespace {

constexpr KeepRule kNext = KeepRule::KeepWithNext;
constexpr KeepRule kAll = KeepRule::KeepAllLines;
constexpr KeepRule kStartEnd = KeepRule::KeepStartEnd;

// The columns of a layout, "|" between them, each listing its paragraphs: "2" for all of
// ¶2, "2.3" for its third line alone, "2.1-2" for its first two lines.
std::string Columns(const Layout& layout) {
    std::string columns;
    std::size_t index = 0;
    while (index < layout.lines.size()) {
        const PlacedLine& first = layout.lines[index];
        std::size_t end = index + 1;
        while (end < layout.lines.size() && layout.lines[end].paragraph == first.paragraph &&
               layout.lines[end].at.line == layout.lines[end - 1].at.line + 1) {
            ++end;
        }
        if (index > 0) columns += first.at.line == 1 ? " | " : " ";
        const ParagraphPlacement& paragraph = layout.paragraphs[first.paragraph - 1];
        std::size_t lineOfParagraph = 1;
        while (index >= lineOfParagraph && layout.lines[index - lineOfParagraph].paragraph == first.paragraph) {
            ++lineOfParagraph;
        }
        columns += std::to_string(first.paragraph);
        if (end - index < paragraph.lineCount) {
            columns += "." + std::to_string(lineOfParagraph);
            if (end - index > 1) columns += "-" + std::to_string(lineOfParagraph + end - index - 1);
        }
        index = end;
    }
    return columns;
}

struct GiveWayCase {
    std::string name;
    int linesPerColumn;
    std::vector<Paragraph> story;
    std::string columns;
    std::vector<RuleOfParagraph> broken;
};

std::ostream& operator<<(std::ostream& out, const GiveWayCase& giveWayCase) { return out << giveWayCase.name; }

class GiveWayTest : public testing::TestWithParam<GiveWayCase> {};

TEST_P(GiveWayTest, BreaksTheFewestRulesAndTheWeakestFirst) {
    const GiveWayCase& expected = GetParam();
    const Layout layout = Compose(expected.story, Geometry{{1}, expected.linesPerColumn, kTestWidth});
    EXPECT_EQ(Columns(layout), expected.columns);
    std::vector<RuleOfParagraph> broken;
    for (const Violation& violation : layout.violations) broken.push_back({violation.rule, violation.paragraph});
    EXPECT_EQ(broken, expected.broken);
}

INSTANTIATE_TEST_SUITE_P(
    Collisions, GiveWayTest,
    testing::Values(
        // ¶2 whole in the next column would break ¶1's keep with next itself; splitting it
        // at the foot would break its start/end as well.
        GiveWayCase{"KeepWithNextGivesUpLinesRatherThanTheParagraph",
                    7,
                    {P(4).Together().Next(4), P(4).StartEnd(2, 2)},
                    "1 2.1-2 | 2.3-4",
                    {{kNext, 1}}},
        GiveWayCase{"OneRuleBrokenRatherThanTwo", 4, {P(1).Next(4), P(4).Together()}, "1 | 2", {{kNext, 1}}},
        // ¶1 with all five lines of ¶2 never fits in three lines; once broken, its range
        // does not keep ¶2 from breaking where ¶2 keeps its own last line with ¶3.
        GiveWayCase{"ABrokenKeepWithNextDoesNotBlockALaterBreak",
                    3,
                    {P(1).Next(5), P(5).Next(1), P(1)},
                    "1 2.1-2 | 2.3-4 | 2.5 3",
                    {{kNext, 1}}},
        // Once ¶3 breaks, the break inside it costs nothing, less than ¶4's start/end.
        GiveWayCase{"ABrokenKeepAllLinesDoesNotBlockALaterBreak",
                    3,
                    {P(1).Next(1), P(1).Next(1), P(3).Together().Next(1), P(2).StartEnd(2, 1)},
                    "1 2 3.1 | 3.2 | 3.3 4",
                    {{kAll, 3}}},
        GiveWayCase{"LinesKeptWithNextGiveWayBeforeStartEnd",
                    4,
                    {P(1).Next(2), P(2).Next(1), P(2).StartEnd(2, 1)},
                    "1 2.1 | 2.2 3",
                    {{kNext, 1}}},
        GiveWayCase{"StartEndGivesWayBeforeKeepAllLines",
                    4,
                    {P(2).StartEnd(2, 1).Next(1), P(3).Together()},
                    "1.1 | 1.2 2",
                    {{kStartEnd, 1}}},
        GiveWayCase{"KeepAllLinesGivesWayBeforeKeepWithNext",
                    4,
                    {P(2).Together().Next(1), P(1).Next(1), P(1).Next(1), P(1)},
                    "1.1 | 1.2 2 3 4",
                    {{kAll, 1}}},
        // ¶2 breaks in every layout, so the column keeps ¶1's start/end and ¶2 starts in it.
        GiveWayCase{"ARuleNoColumnHoldsGivesWayFirst",
                    4,
                    {P(2).StartEnd(2, 1).Next(1), P(6).Together()},
                    "1 2.1-2 | 2.3-6",
                    {{kAll, 2}}},
        // ¶3 and ¶2 with its lines never fit in a column, but ¶3 still starts one, with ¶2.
        GiveWayCase{"TheLinesKeptWithALongParagraphStartAColumn",
                    3,
                    {P(1), P(1).Next(3), P(4).Together()},
                    "1 | 2 3.1-2 | 3.3-4",
                    {{kAll, 3}, {kNext, 2}}}),
    vxtest::CaseName());

// The break after ¶2.2 breaks the lines ¶1 keeps with next and keeps ¶2's end lines: only
// those are its cause.
TEST(GiveWay, AKeepBreakNamesTheRulesItKeepsButNotThoseItBreaks) {
    const std::vector<Paragraph> story = {P(4).Together().Next(4), P(4).StartEnd(2, 2)};
    const Layout layout = Compose(story, Geometry{{1}, 7, kTestWidth});
    ASSERT_EQ(layout.breaks.size(), 1u);
    EXPECT_EQ(layout.breaks[0].at, (Position{1, 1, 1, 6}));
    EXPECT_EQ(layout.breaks[0].linesMoved, 1);
    EXPECT_EQ(layout.breaks[0].causes, (std::vector<RuleOfParagraph>{{kStartEnd, 2}}));
}

}  // namespace
}  // namespace vellix::composer::test
