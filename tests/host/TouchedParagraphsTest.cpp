// The paragraphs that journal entries may have changed, on a real story with a chain of
// styles: the rows written, and the paragraphs of a written style or of a style based on it,
// merged into ranges; the lock touches none.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "support/CaseName.h"
#include "text/TouchedParagraphs.h"
#include "vx/Memory.h"
#include "vx/ids/VellixIDs.h"

namespace vellix::test {
namespace {

using Ranges = std::vector<std::pair<std::int32_t, std::int32_t>>;  // first and count

struct TouchCase {
    const char* name;
    std::function<void(Story&)> edit;
    Ranges touched;
};

// 100 paragraphs; Lead is based on Body, Quote on Lead, Aside on nothing. Paragraphs 10 to
// 19 follow Body, 30 to 34 Lead, 50 Quote and 60 Aside.
class TouchedParagraphs : public testing::TestWithParam<TouchCase> {
protected:
    void SetUp() override {
        memoryBefore = vx::LiveAllocations();
        for (const char* name : {"Body", "Lead", "Quote", "Aside"}) story.AddStyle(name);
        story.SetStyleBase(1, 0);
        story.SetStyleBase(2, 1);
        for (std::int32_t i = 0; i < 100; ++i) story.AddParagraph("paragraph");
        for (std::int32_t i = 10; i < 20; ++i) story.SetParagraphStyle(i, 0);
        for (std::int32_t i = 30; i < 35; ++i) story.SetParagraphStyle(i, 1);
        story.SetParagraphStyle(50, 2);
        story.SetParagraphStyle(60, 3);
        story.StartJournal();
    }
    void TearDown() override { EXPECT_EQ(vx::LiveAllocations(), memoryBefore) << "memory leaked"; }

    std::size_t memoryBefore = 0;
    Story story;
};

TEST_P(TouchedParagraphs, AreTheRowsWrittenAndTheParagraphsOfTheStylesWritten) {
    const std::uint64_t from = story.GetRevision();
    GetParam().edit(story);
    const auto entries = story.Journal().Since(from);
    ASSERT_TRUE(entries);
    Ranges touched;
    for (const ParagraphRange& range : ParagraphsTouched(story, *entries))
        touched.emplace_back(range.first, range.count);
    EXPECT_EQ(touched, GetParam().touched);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, TouchedParagraphs,
    testing::Values(TouchCase{"OneParagraph",
                              [](Story& s) { s.GetParagraph(7)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 3); },
                              {{7, 1}}},
                    // Written twice, and a run beside it: one range.
                    TouchCase{"RunsThatMeet",
                              [](Story& s) {
                                  s.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 20, 5, 2);
                                  s.FillParagraphs(kKeepTogetherAttributeBoss, 25, 5, 1);
                                  s.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 22, 2, 4);
                              },
                              {{20, 10}}},
                    TouchCase{"ParagraphsBackToTheirStyle",
                              [](Story& s) {
                                  s.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 12, 3, 2);
                                  s.ResetParagraphs(kKeepWithNextNLinesAttributeBoss, 12, 3);
                              },
                              {{12, 3}}},
                    // Lead and Quote are based on Body: their paragraphs take what Body sets.
                    TouchCase{"AStyleAndThoseBasedOnIt",
                              [](Story& s) { s.GetStyle(0)->SetAttribute(kKeepTogetherAttributeBoss, 1); },
                              {{10, 10}, {30, 5}, {50, 1}}},
                    TouchCase{"AStyleAtTheEndOfAChain",
                              [](Story& s) { s.GetStyle(2)->SetAttribute(kKeepTogetherAttributeBoss, 1); },
                              {{50, 1}}},
                    TouchCase{"AStyleAndAParagraph",
                              [](Story& s) {
                                  s.GetStyle(3)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 1);
                                  s.GetParagraph(99)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 1);
                              },
                              {{60, 1}, {99, 1}}},
                    TouchCase{"TheLock", [](Story& s) { s.SetLocked(true); }, {}}),
    vxtest::CaseName());

}  // namespace
}  // namespace vellix::test
