// Change reports made from the story's journal tell what a comparison of the whole story
// before and after tells, line for line: the rows the edits wrote, and the paragraphs whose
// style's value in effect the edits changed.
#include <gtest/gtest.h>

#include <functional>

#include "session/ChangeReport.h"
#include "support/CaseName.h"
#include "text/Story.h"
#include "vx/Memory.h"
#include "vx/ids/VellixIDs.h"

namespace {

using vellix::Story;

// Runs each edit on a freshly filled story and makes its change report twice: from the journal's
// entries, and from snapshots of the keep settings taken before and after the edit. The two
// reports must agree line for line, and a case that spells out its lines also pins their wording,
// grouping and order. The order of calls matters: fill, start the journal, note the revision, take
// the first snapshot, then edit. Indexes in the edits count from 0 and paragraph numbers in the
// lines from 1, so filling 100 paragraphs from index 300 is told as ¶301–400.
struct EditCase {
    const char* name;
    std::function<void(Story&)> edit;
    std::vector<std::string> lines;  // empty: only as the comparison tells
};

class EditReport : public testing::TestWithParam<EditCase> {};

// 600 paragraphs keeping 0 lines with the next, but the sixth, which keeps 1. Paragraphs 101
// to 200 follow Heading and leave keep with next and keep lines together to it; Heading
// keeps 2 and is based on Base, which keeps lines together; paragraphs 401 to 450 follow
// Base and leave keep lines together to it.
void FillStory(Story& story) {
    // Styles are numbered in the order they are added: Base is 0 and Heading is 1 in all the calls
    // below and in the cases.
    vellix::ParagraphStyle& base = story.AddStyle("Base");
    base.SetAttribute(kKeepTogetherAttributeBoss, 1);
    vellix::ParagraphStyle& heading = story.AddStyle("Heading");
    heading.SetAttribute(kKeepWithNextNLinesAttributeBoss, 2);
    // The style comes first, its base second. Heading sets no keep lines together of its own, so
    // this link is what gives paragraphs 101 to 200 their yes.
    story.SetStyleBase(1, 0);
    for (int i = 0; i < 600; ++i) story.AddParagraph("paragraph");
    // One odd value among the zeros splits a run: an edit across it has to be told as 1–5, 7 and
    // on, with 6 on a line of its own.
    story.GetParagraph(5)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 1);
    for (int i = 100; i < 200; ++i) story.SetParagraphStyle(i, 1);
    // The last two numbers are the first index and a count. A value of a paragraph's own wins over
    // its style's, so it must be cleared before the style can show through.
    story.ResetParagraphs(kKeepWithNextNLinesAttributeBoss, 100, 100);
    story.ResetParagraphs(kKeepTogetherAttributeBoss, 100, 100);
    for (int i = 400; i < 450; ++i) story.SetParagraphStyle(i, 0);
    story.ResetParagraphs(kKeepTogetherAttributeBoss, 400, 50);
}

TEST_P(EditReport, TellsWhatTheWholeStoryComparedTells) {
    const std::size_t memoryBefore = vx::LiveAllocations();
    {
        Story story;
        FillStory(story);
        story.StartJournal();
        // Noted after the fill and before the edit, so that the entries asked for below cover the
        // edit alone.
        const std::uint64_t from = story.GetRevision();
        const vellix::KeepSnapshot before = vellix::TakeKeepSnapshot(story);
        GetParam().edit(story);
        // The reference: it looks only at the two states of the story, not at how the edit got
        // from one to the other.
        const auto compared =
            vellix::ChangeLines(vellix::CompareKeepSnapshots(before, vellix::TakeKeepSnapshot(story)));
        const auto entries = story.Journal().Since(from);
        // No entries at all would mean the journal cannot answer for this revision, and there
        // would be nothing to report from.
        ASSERT_TRUE(entries);
        const auto reported = vellix::ChangeLines(vellix::ReportEdits(story, *entries));
        EXPECT_EQ(reported, compared);
        if (!GetParam().lines.empty()) {
            // Without this check the two reports could agree on the same wrong lines; cases with
            // an empty list rest on the comparison alone.
            EXPECT_EQ(reported, GetParam().lines);
        }
    }
    // Counted outside the block, once the story, its journal and both snapshots are gone.
    EXPECT_EQ(vx::LiveAllocations(), memoryBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EditReport,
    testing::Values(
        EditCase{"OneParagraph",
                 [](Story& s) { s.GetParagraph(6)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 3); },
                 {"\u00B67: keep with next 0 \u2192 3"}},
        EditCase{"LikeParagraphs",
                 [](Story& s) { s.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 300, 100, 4); },
                 {"\u00B6301\u2013400: keep with next 0 \u2192 4"}},
        EditCase{"ParagraphsWhoseValuesDiffer",
                 [](Story& s) { s.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 0, 600, 4); },
                 {"\u00B61\u20135, 7\u2013100, 201\u2013600: keep with next 0 \u2192 4",
                  "\u00B66: keep with next 1 \u2192 4", "\u00B6101\u2013200: keep with next 2 \u2192 4"}},
        EditCase{"BackToTheirStyle",
                 [](Story& s) {
                     // Covers indexes 150 to 249, so half of Heading's followers and 50 paragraphs
                     // beyond them get a 5 of their own.
                     s.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 150, 100, 5);
                     // Clears indexes 100 to 169. Those from 150 on had a 5 and fall back to
                     // Heading's 2, as before the edits, so the report starts only at ¶171.
                     s.ResetParagraphs(kKeepWithNextNLinesAttributeBoss, 100, 70);
                 },
                 {"\u00B6171\u2013200: keep with next 2 \u2192 5", "\u00B6201\u2013250: keep with next 0 \u2192 5"}},
        EditCase{"ParagraphsOfOneStyleBackToIt",
                 [](Story& s) {
                     s.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 100, 150, 5);
                     // The reset runs 20 paragraphs past Heading's followers: ¶101–200 return to
                     // the style's 2 and ¶201–220 to 0, which leaves only ¶221–250 changed.
                     s.ResetParagraphs(kKeepWithNextNLinesAttributeBoss, 100, 120);
                 },
                 {"\u00B6221\u2013250: keep with next 0 \u2192 5"}},
        EditCase{"AStyleReachesThoseWhoFollowIt",
                 [](Story& s) { s.GetStyle(1)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 3); },
                 {"\u00B6101\u2013200: keep with next 2 \u2192 3", "style Heading: keep with next 2 \u2192 3"}},
        EditCase{"ABaseReachesTheStylesBasedOnIt",
                 [](Story& s) { s.GetStyle(0)->RemoveAttribute(kKeepTogetherAttributeBoss); },
                 {"\u00B6101\u2013200, 401\u2013450: keep lines together yes \u2192 no",
                  "style Base: keep lines together yes \u2192 unset"}},
        EditCase{"AStyleAndParagraphsAfterThoseThatFollowIt",
                 [](Story& s) {
                     s.GetStyle(1)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 4);
                     // These paragraphs lie after the style's followers, and the style's own line
                     // still comes last, after every paragraph line.
                     s.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 300, 10, 1);
                 },
                 {"\u00B6101\u2013200: keep with next 2 \u2192 4", "\u00B6301\u2013310: keep with next 0 \u2192 1",
                  "style Heading: keep with next 2 \u2192 4"}},
        EditCase{"ASettingOfItsOwnHoldsAgainstItsStyle",
                 [](Story& s) {
                     // Stores the same 2 that Heading already gives, so nothing changes in effect
                     // yet, but ¶101–110 no longer depend on the style.
                     s.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 100, 10, 2);
                     s.GetStyle(1)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 4);
                 },
                 {"\u00B6111\u2013200: keep with next 2 \u2192 4", "style Heading: keep with next 2 \u2192 4"}},
        EditCase{"TwoSettingsOverlapping",
                 [](Story& s) {
                     s.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 0, 20, 3);
                     // Overlaps the first fill on indexes 10 to 19, where both changes must share
                     // one line; ¶21–30 have the second change only.
                     s.FillParagraphs(kKeepTogetherAttributeBoss, 10, 20, 1);
                 },
                 {"\u00B61\u20135, 7\u201310: keep with next 0 \u2192 3", "\u00B66: keep with next 1 \u2192 3",
                  "\u00B611\u201320: keep with next 0 \u2192 3, keep lines together no \u2192 yes",
                  "\u00B621\u201330: keep lines together no \u2192 yes"}},
        EditCase{"EditsThatCancelOut",
                 [](Story& s) {
                     // The six steps lead back to the values in effect at the start, though the
                     // journal has seen each of them.
                     s.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 0, 600, 4);
                     s.GetStyle(1)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 5);
                     s.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 0, 600, 0);
                     s.GetParagraph(5)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 1);
                     // The fills left a 0 on Heading's followers too; clearing it lets them take
                     // the style's value again.
                     s.ResetParagraphs(kKeepWithNextNLinesAttributeBoss, 100, 100);
                     s.GetStyle(1)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 2);
                 },
                 {}},
        // Values that the panel never writes but a plug-in may, beside common ones: each pair
        // of values is one group, in the order the paragraphs first show it.
        EditCase{"ValuesPastTheCommonOnes",
                 [](Story& s) {
                     s.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 10, 5, 100);
                     s.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 20, 5, -2);
                     s.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 30, 5, 3);
                     // The same change as at indexes 10 to 14, so it joins that group, and the
                     // joint line stands where its first paragraph puts it, ahead of the -2.
                     s.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 40, 5, 100);
                     s.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 50, 5, 63);
                     s.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 60, 5, 64);
                 },
                 {"\u00B611\u201315, 41\u201345: keep with next 0 \u2192 100",
                  "\u00B621\u201325: keep with next 0 \u2192 -2", "\u00B631\u201335: keep with next 0 \u2192 3",
                  "\u00B651\u201355: keep with next 0 \u2192 63", "\u00B661\u201365: keep with next 0 \u2192 64"}},
        EditCase{
            "ManyEditsOverOneAnother",
            [](Story& s) {
                // The keep with next ranges climb by 13 and are 60 long, so each overlaps the next
                // by 47, while the break ranges step down by 11 from near the end and cross them
                // on the way.
                for (int i = 0; i < 40; ++i) {
                    s.FillParagraphs(kKeepWithNextNLinesAttributeBoss, i * 13, 60, static_cast<std::int16_t>(i % 6));
                    s.FillParagraphs(kBreakBeforeAttributeBoss, 580 - i * 11, 25, static_cast<std::int16_t>(i % 5));
                    // Happens for i = 0, 7, 14, 21, 28 and 35. The ranges start at indexes 90 to
                    // 125 and so touch paragraphs with and without Heading.
                    if (i % 7 == 0) s.ResetParagraphs(kKeepWithNextNLinesAttributeBoss, 90 + i, 30);
                }
            },
            {}}),
    vxtest::CaseName());

}  // namespace
