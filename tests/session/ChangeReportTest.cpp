// Change reports from two snapshots of a real story: paragraphs that changed alike share a
// line, their numbers told as ranges; styles have lines of their own, with unset values.
#include <gtest/gtest.h>

#include <functional>

#include "session/ChangeReport.h"
#include "text/Story.h"
#include "vx/ids/VellixIDs.h"

namespace {

using vellix::Story;

// One edit of the filled story and the exact lines it must give, in order; no lines means that the
// report itself must be empty too.
struct ReportCase {
    const char* name;
    std::function<void(Story&)> edit;
    std::vector<std::string> lines;
};

class ChangeReportCase : public testing::TestWithParam<ReportCase> {};

// Seven paragraphs keeping 0 lines with the next, but the third, which keeps 1; one style
// that keeps 2 and starts on the next page.
void FillStory(Story& story) {
    for (int i = 0; i < 7; ++i) story.AddParagraph("paragraph " + std::to_string(i + 1));
    // GetParagraph counts from 0, so this is the third paragraph. Its different start value is
    // what lets the rows tell grouping by old value from grouping by new value.
    story.GetParagraph(2)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 1);
    vellix::ParagraphStyle& heading = story.AddStyle("Heading");
    heading.SetAttribute(kKeepWithNextNLinesAttributeBoss, 2);
    heading.SetAttribute(kBreakBeforeAttributeBoss, 2);
}

// Takes paragraph numbers from 1, as the report prints them, and turns them into the story's
// indices.
void SetWithNext(Story& story, std::initializer_list<int> paragraphs, int lines) {
    for (int paragraph : paragraphs)
        story.GetParagraph(paragraph - 1)->SetAttribute(kKeepWithNextNLinesAttributeBoss, lines);
}

TEST_P(ChangeReportCase, TellsTheChangesInLines) {
    const ReportCase& row = GetParam();
    Story story;
    FillStory(story);
    // Taken before the edit, because the edit changes this same story in place and the old values
    // would be gone.
    const vellix::KeepSnapshot before = vellix::TakeKeepSnapshot(story);
    row.edit(story);
    const vellix::ChangeReport report = vellix::CompareKeepSnapshots(before, vellix::TakeKeepSnapshot(story));
    EXPECT_EQ(vellix::ChangeLines(report), row.lines);
    EXPECT_EQ(report.Empty(), row.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ChangeReportCase,
    testing::Values(
        ReportCase{"Nothing", [](Story&) {}, {}},
        ReportCase{"TheSameValueAgain", [](Story& s) { SetWithNext(s, {3}, 1); }, {}},
        ReportCase{"OneParagraph", [](Story& s) { SetWithNext(s, {3}, 2); }, {"\u00B63: keep with next 1 \u2192 2"}},
        ReportCase{"ARangeAndAGap",
                   [](Story& s) {
                       // 1 and 2 join into a range, as do 4 and 5, and 7 stands alone. All five go
                       // from 0 to 3, so they share one line; the untouched 3 only breaks the run.
                       SetWithNext(s, {1, 2, 4, 5, 7}, 3);
                   },
                   {"\u00B61\u20132, 4\u20135, 7: keep with next 0 \u2192 3"}},
        ReportCase{"DifferentOldValuesApart",
                   [](Story& s) {
                       // All three end at 2, but paragraph 3 comes from 1 and gets its own line.
                       // With it gone, 2 and 4 are no longer neighbours and are not told as a
                       // range.
                       SetWithNext(s, {2, 3, 4}, 2);
                   },
                   {"\u00B62, 4: keep with next 0 \u2192 2", "\u00B63: keep with next 1 \u2192 2"}},
        ReportCase{"SeveralSettingsInOneLine",
                   [](Story& s) {
                       // Index 4 is paragraph 5. Its three changes go into one line, separated by
                       // commas.
                       s.GetParagraph(4)->SetAttribute(kKeepTogetherAttributeBoss, 1);
                       s.GetParagraph(4)->SetAttribute(kKeepAllLinesAttributeBoss, 0);
                       s.GetParagraph(4)->SetAttribute(kBreakBeforeAttributeBoss, 4);
                   },
                   {"\u00B65: keep lines together no \u2192 yes, keep all lines yes \u2192 no, start anywhere \u2192 "
                    "next-odd-page"}},
        ReportCase{"AStyleSettingUnset",
                   [](Story& s) {
                       // The style had 2 here, shown as next-page, and had no number of first
                       // lines. The removal is made first but told last, so the order within a
                       // line is not that of the edits.
                       s.GetStyle(0)->RemoveAttribute(kBreakBeforeAttributeBoss);
                       s.GetStyle(0)->SetAttribute(kKeepFirstNLinesAttributeBoss, 3);
                   },
                   {"style Heading: lines at start unset \u2192 3, start next-page \u2192 unset"}},
        ReportCase{"ParagraphsBeforeStyles",
                   [](Story& s) {
                       // The style is edited first, yet the paragraph's line must lead the report.
                       s.GetStyle(0)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 5);
                       SetWithNext(s, {6}, 5);
                   },
                   {"\u00B66: keep with next 0 \u2192 5", "style Heading: keep with next 2 \u2192 5"}}),
    [](const testing::TestParamInfo<ReportCase>& param) { return std::string(param.param.name); });

TEST(ChangeReportTest, ALockedStoryTakesNoChangeAndTheSnapshotSaysItIsLocked) {
    Story story;
    FillStory(story);
    const vellix::KeepSnapshot before = vellix::TakeKeepSnapshot(story);
    story.SetLocked(true);
    // The story ignores this call while it is locked, so the two snapshots differ in the lock
    // alone.
    SetWithNext(story, {1}, 4);
    const vellix::KeepSnapshot after = vellix::TakeKeepSnapshot(story);
    // The comparison tells changed settings only and leaves the lock out, while comparing the
    // snapshots themselves takes it in.
    EXPECT_TRUE(vellix::CompareKeepSnapshots(before, after).Empty());
    EXPECT_NE(before, after) << "the lock is part of what a save would write";
}

}  // namespace
