/*
 * Composes small hand-built stories and compares the layouts with positions written out in full. A
 * table of cases drives one parameterised body, which calls Compose on the story and then compares
 * placements, keep breaks, violations and empty pages in turn. Positions read page, frame, column,
 * line, and these and the paragraph numbers count from 1. Separate tests cover what the table
 * leaves out: page and line totals, the empty story, and the wording and place of violations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryBuilder.h"
#include "composer/Composer.h"
#include "support/CaseName.h"

namespace vellix::composer::test {
namespace {

using S = StartParagraph;
constexpr KeepRule kNext = KeepRule::KeepWithNext;
constexpr KeepRule kAll = KeepRule::KeepAllLines;
constexpr KeepRule kStartEnd = KeepRule::KeepStartEnd;

// A page holds three columns of four lines: frame 1 has columns 1 and 2, frame 2 one column.
Geometry SmallPages() { return Geometry{{2, 1}, 4, kTestWidth}; }

struct Span {
    Position first;
    Position last;
};

struct ExpectedBreak {
    Position at;
    int linesMoved;
    std::vector<RuleOfParagraph> causes;
};

// Fields are filled by position, so a case that expects violations but no breaks has to write `{}`
// for the breaks. A field left out is still compared: the layout must then have none of that kind.
struct FlowCase {
    std::string name;
    std::vector<Paragraph> story;
    std::vector<Span> placements;
    std::vector<ExpectedBreak> breaks = {};
    std::vector<RuleOfParagraph> violations = {};
    std::vector<std::size_t> emptyPages = {};
};

// googletest prints a failing case through this operator; without it the parameter would appear as
// a dump of its bytes.
std::ostream& operator<<(std::ostream& out, const FlowCase& flowCase) { return out << flowCase.name; }

class FlowTest : public testing::TestWithParam<FlowCase> {};

TEST_P(FlowTest, PlacesParagraphsBreaksAndViolations) {
    const FlowCase& expected = GetParam();
    const Layout layout = Compose(expected.story, SmallPages());

    // The sizes are asserted first because the loop indexes both vectors; a fatal failure here
    // ends the test before it could read past the shorter one.
    ASSERT_EQ(layout.paragraphs.size(), expected.placements.size());
    for (std::size_t index = 0; index < expected.placements.size(); ++index) {
        SCOPED_TRACE("paragraph " + std::to_string(index + 1));
        EXPECT_EQ(layout.paragraphs[index].first, expected.placements[index].first);
        EXPECT_EQ(layout.paragraphs[index].last, expected.placements[index].last);
    }
    ASSERT_EQ(layout.breaks.size(), expected.breaks.size());
    for (std::size_t index = 0; index < expected.breaks.size(); ++index) {
        SCOPED_TRACE("break " + std::to_string(index + 1));
        EXPECT_EQ(layout.breaks[index].at, expected.breaks[index].at);
        EXPECT_EQ(layout.breaks[index].linesMoved, expected.breaks[index].linesMoved);
        EXPECT_EQ(layout.breaks[index].causes, expected.breaks[index].causes);
    }
    // Rule and paragraph are compared in layout order; the message and position of a violation are
    // left to ViolationMessagesNameTheParagraphsAndThePlace.
    std::vector<RuleOfParagraph> violations;
    for (const Violation& violation : layout.violations) violations.push_back({violation.rule, violation.paragraph});
    EXPECT_EQ(violations, expected.violations);
    std::vector<std::size_t> emptyPages;
    for (const EmptyPage& page : layout.emptyPages) emptyPages.push_back(page.page);
    EXPECT_EQ(emptyPages, expected.emptyPages);
}

INSTANTIATE_TEST_SUITE_P(
    Stories, FlowTest,
    testing::Values(
        FlowCase{"FlowsAcrossColumnsFramesAndPages",
                 {P(3), P(3), P(7)},
                 {{{1, 1, 1, 1}, {1, 1, 1, 3}}, {{1, 1, 1, 4}, {1, 1, 2, 2}}, {{1, 1, 2, 3}, {2, 1, 1, 1}}}},
        FlowCase{"KeepAllLinesMovesTheParagraph",
                 {P(3), P(3).Together()},
                 {{{1, 1, 1, 1}, {1, 1, 1, 3}}, {{1, 1, 2, 1}, {1, 1, 2, 3}}},
                 {{{1, 1, 1, 3}, 1, {{kAll, 2}}}}},
        FlowCase{"KeepAllLinesLongerThanAColumnStartsAColumnAndBreaks",
                 {P(2), P(6).Together()},
                 {{{1, 1, 1, 1}, {1, 1, 1, 2}}, {{1, 1, 2, 1}, {1, 2, 1, 2}}},
                 {{{1, 1, 1, 2}, 2, {{kAll, 2}}}},
                 {{kAll, 2}}},
        FlowCase{"RuleBrokenTwiceIsReportedOnce", {P(9).Together()}, {{{1, 1, 1, 1}, {1, 2, 1, 1}}}, {}, {{kAll, 1}}},
        FlowCase{"StartLinesStayTogether",
                 {P(3), P(3).StartEnd(2, 1)},
                 {{{1, 1, 1, 1}, {1, 1, 1, 3}}, {{1, 1, 2, 1}, {1, 1, 2, 3}}},
                 {{{1, 1, 1, 3}, 1, {{kStartEnd, 2}}}}},
        FlowCase{"EndLinesStayTogether",
                 {P(2), P(4).StartEnd(1, 3)},
                 {{{1, 1, 1, 1}, {1, 1, 1, 2}}, {{1, 1, 1, 3}, {1, 1, 2, 3}}},
                 {{{1, 1, 1, 3}, 1, {{kStartEnd, 2}}}}},
        FlowCase{"StartEndAllowsABreakBetweenThem",
                 {P(2), P(4).StartEnd(1, 2)},
                 {{{1, 1, 1, 1}, {1, 1, 1, 2}}, {{1, 1, 1, 3}, {1, 1, 2, 2}}}},
        FlowCase{"StartEndLongerThanTheParagraphKeepsItWhole",
                 {P(2), P(3).StartEnd(2, 2)},
                 {{{1, 1, 1, 1}, {1, 1, 1, 2}}, {{1, 1, 2, 1}, {1, 1, 2, 3}}},
                 {{{1, 1, 1, 2}, 2, {{kStartEnd, 2}}}}},
        FlowCase{"KeepWithNextTakesTheLastLineAlong",
                 {P(2), P(1).Next(2), P(3)},
                 {{{1, 1, 1, 1}, {1, 1, 1, 2}}, {{1, 1, 2, 1}, {1, 1, 2, 1}}, {{1, 1, 2, 2}, {1, 1, 2, 4}}},
                 {{{1, 1, 1, 2}, 2, {{kNext, 2}}}}},
        FlowCase{"KeepWithNextReachesNoFurtherThanTheNextParagraph",
                 {P(2), P(1).Next(3), P(1), P(2)},
                 {{{1, 1, 1, 1}, {1, 1, 1, 2}},
                  {{1, 1, 1, 3}, {1, 1, 1, 3}},
                  {{1, 1, 1, 4}, {1, 1, 1, 4}},
                  {{1, 1, 2, 1}, {1, 1, 2, 2}}}},
        FlowCase{"KeepWithNextChainsBackOverSeveralParagraphs",
                 {P(2), P(1).Next(1), P(1).Next(1), P(1)},
                 {{{1, 1, 1, 1}, {1, 1, 1, 2}},
                  {{1, 1, 2, 1}, {1, 1, 2, 1}},
                  {{1, 1, 2, 2}, {1, 1, 2, 2}},
                  {{1, 1, 2, 3}, {1, 1, 2, 3}}},
                 {{{1, 1, 1, 2}, 2, {{kNext, 2}, {kNext, 3}}}}},
        FlowCase{"KeepWithNextIntoAParagraphOnTheNextPageIsBroken",
                 {P(2).Next(1), P(2).Start(S::OnNextPage)},
                 {{{1, 1, 1, 1}, {1, 1, 1, 2}}, {{2, 1, 1, 1}, {2, 1, 1, 2}}},
                 {},
                 {{kNext, 1}}},
        FlowCase{"RulesThatCannotAllBeMetBreakAtTheColumnFoot",
                 {P(3).Together().Next(1), P(3).Together()},
                 {{{1, 1, 1, 1}, {1, 1, 1, 3}}, {{1, 1, 1, 4}, {1, 1, 2, 2}}},
                 {},
                 {{kAll, 2}}},
        FlowCase{"NextColumn",
                 {P(1), P(1).Start(S::InNextColumn)},
                 {{{1, 1, 1, 1}, {1, 1, 1, 1}}, {{1, 1, 2, 1}, {1, 1, 2, 1}}}},
        FlowCase{"NextColumnAtTheTopOfAColumnDoesNotMove",
                 {P(4), P(1).Start(S::InNextColumn)},
                 {{{1, 1, 1, 1}, {1, 1, 1, 4}}, {{1, 1, 2, 1}, {1, 1, 2, 1}}}},
        FlowCase{"NextFrameFromTheFirstColumn",
                 {P(1), P(1).Start(S::InNextFrame)},
                 {{{1, 1, 1, 1}, {1, 1, 1, 1}}, {{1, 2, 1, 1}, {1, 2, 1, 1}}}},
        FlowCase{"NextFrameFromTheLastColumnOfAFrame",
                 {P(5), P(1).Start(S::InNextFrame)},
                 {{{1, 1, 1, 1}, {1, 1, 2, 1}}, {{1, 2, 1, 1}, {1, 2, 1, 1}}}},
        FlowCase{"NextFrameFromTheTopOfASecondColumn",
                 {P(4), P(1).Start(S::InNextFrame)},
                 {{{1, 1, 1, 1}, {1, 1, 1, 4}}, {{1, 2, 1, 1}, {1, 2, 1, 1}}}},
        FlowCase{"NextFrameFromTheLastFrameIsOnTheNextPage",
                 {P(9), P(1).Start(S::InNextFrame)},
                 {{{1, 1, 1, 1}, {1, 2, 1, 1}}, {{2, 1, 1, 1}, {2, 1, 1, 1}}}},
        FlowCase{"NextPage",
                 {P(1), P(1).Start(S::OnNextPage)},
                 {{{1, 1, 1, 1}, {1, 1, 1, 1}}, {{2, 1, 1, 1}, {2, 1, 1, 1}}}},
        FlowCase{"NextPageAtTheTopOfAPageDoesNotMove",
                 {P(12), P(1).Start(S::OnNextPage)},
                 {{{1, 1, 1, 1}, {1, 2, 1, 4}}, {{2, 1, 1, 1}, {2, 1, 1, 1}}}},
        FlowCase{"OddPageLeavesAnEmptyEvenPage",
                 {P(1), P(1).Start(S::OnNextOddPage)},
                 {{{1, 1, 1, 1}, {1, 1, 1, 1}}, {{3, 1, 1, 1}, {3, 1, 1, 1}}},
                 {},
                 {},
                 {2}},
        FlowCase{"OddPageFromTheTopOfAnEvenPageLeavesItEmpty",
                 {P(12), P(1).Start(S::OnNextOddPage)},
                 {{{1, 1, 1, 1}, {1, 2, 1, 4}}, {{3, 1, 1, 1}, {3, 1, 1, 1}}},
                 {},
                 {},
                 {2}},
        FlowCase{"OddPageAtTheTopOfAnOddPageDoesNotMove",
                 {P(24), P(1).Start(S::OnNextOddPage)},
                 {{{1, 1, 1, 1}, {2, 2, 1, 4}}, {{3, 1, 1, 1}, {3, 1, 1, 1}}}},
        FlowCase{"EvenPageIsTheNextPageFromAnOddPage",
                 {P(1), P(1).Start(S::OnNextEvenPage)},
                 {{{1, 1, 1, 1}, {1, 1, 1, 1}}, {{2, 1, 1, 1}, {2, 1, 1, 1}}}},
        FlowCase{"EvenPageFromAnEvenPageLeavesAnOddPage",
                 {P(1), P(1).Start(S::OnNextPage), P(1).Start(S::OnNextEvenPage)},
                 {{{1, 1, 1, 1}, {1, 1, 1, 1}}, {{2, 1, 1, 1}, {2, 1, 1, 1}}, {{4, 1, 1, 1}, {4, 1, 1, 1}}},
                 {},
                 {},
                 {3}},
        FlowCase{"TheFirstParagraphIsAtTheTopOfEverything",
                 {P(1).Start(S::OnNextEvenPage), P(1)},
                 {{{1, 1, 1, 1}, {1, 1, 1, 1}}, {{1, 1, 1, 2}, {1, 1, 1, 2}}}}),
    vxtest::CaseName());

// Two lines on page 1 and an odd-page start put the third line on page 3, so the total of 3 pages
// includes page 2, which has no lines.
TEST(Compose, CountsPagesAndLinesOfTheLayout) {
    const std::vector<Paragraph> story = {P(2), P(1).Start(StartParagraph::OnNextOddPage)};
    const Layout layout = Compose(story, SmallPages());
    EXPECT_EQ(layout.pages, 3u);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[1].at, (Position{1, 1, 1, 2}));
    // A line names its paragraph by a number from 1, while `paragraphs` is indexed from 0.
    EXPECT_EQ(layout.lines[2].paragraph, 2u);
    EXPECT_EQ(layout.lines[2].text, std::string(kTestWidth, 'x'));
    EXPECT_EQ(layout.paragraphs[0].lineCount, 2u);
}

// There is no last line to take a page number from, yet the total has to be 1, not 0.
TEST(Compose, EmptyStoryHasOneEmptyPage) {
    const Layout layout = Compose({}, SmallPages());
    EXPECT_EQ(layout.pages, 1u);
    EXPECT_TRUE(layout.lines.empty());
    EXPECT_TRUE(layout.paragraphs.empty());
}

TEST(Compose, ViolationMessagesNameTheParagraphsAndThePlace) {
    // Both rules are bound to break: the forced start parts paragraph 2 from the last line of
    // paragraph 1, and six lines cannot share a column of four. Paragraph 2 starts in column 2, so
    // its fourth line is at that column's foot.
    const std::vector<Paragraph> story = {P(2).Next(1), P(6).Together().Start(StartParagraph::InNextColumn)};
    const Layout layout = Compose(story, SmallPages());
    ASSERT_EQ(layout.violations.size(), 2u);
    // The literal is split after the paragraph sign because a hex escape takes in all hex digits
    // that follow it, so the digit 2 would become part of the escape.
    EXPECT_EQ(layout.violations[0].message,
              "\xC2\xB6"
              "2 starts In Next Column, so the last line of \xC2\xB6"
              "1 cannot stay with it, "
              "at the foot of page 1, frame 1, column 1");
    EXPECT_EQ(layout.violations[0].at, (Position{1, 1, 1, 2}));
    EXPECT_EQ(layout.violations[1].message,
              "\xC2\xB6"
              "2 has 6 lines, more than a column holds (4); it breaks after its line 4, "
              "at the foot of page 1, frame 1, column 2");
}

}  // namespace
}  // namespace vellix::composer::test
