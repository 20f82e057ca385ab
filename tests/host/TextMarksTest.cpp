// Vellix's marks of the current document: a story taken back to a mark exactly, and only
// the story the mark was made of; a mark of the selection that holds while the same items
// are selected again and moves when other items, or another order, or another document are.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "HostTest.h"
#include "text/Document.h"
#include "text/TextSelection.h"
#include "vx/ids/VellixIDs.h"
#include "vx/text/ITextMarks.h"

namespace vellix::test {
namespace {

// The fixture sets up two documents with the same three paragraphs and one style, and makes the
// report the application's current document. The tests take marks through ITextMarks, edit the
// stories directly, then take a story back or compare marks. The marks work on whichever document
// is current, so the order of SetCurrentDocument calls decides which story a mark belongs to and
// whether it still holds.
class TextMarksTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        fMarks = Query<ITextMarks>(App().ApplicationObject());
        for (Document* document : {&fReport, &fLetter}) {
            for (const char* text : {"one", "two", "three"}) document->GetStory().AddParagraph(text);
            document->GetStory().AddStyle("Body");
        }
        ASSERT_TRUE(SetCurrentDocument(App().ApplicationObject(), &fReport));
    }
    void TearDown() override {
        // The documents are members and outlive TearDown only until the fixture is destroyed, so
        // the application lets go of the current one first. The interface is released before the
        // host itself is taken down.
        SetCurrentDocument(App().ApplicationObject(), nullptr);
        fMarks.reset();
        HostTest::TearDown();
    }

    Story& Report() { return fReport.GetStory(); }

    InterfacePtr<ITextMarks> fMarks;
    Document fReport{"Report"};
    Document fLetter{"Letter"};
};

TEST_F(TextMarksTest, TheStoryIsTakenBackToTheMarkExactly) {
    // Paragraph 1 follows the style with no value of its own, so the fill below gives it one that
    // taking back must remove, not merely set to an older number.
    Report().SetParagraphStyle(1, 0);
    Report().ResetParagraphs(kKeepWithNextNLinesAttributeBoss, 1, 1);
    const std::uint64_t mark = fMarks->MarkStory();
    ASSERT_NE(mark, 0u);
    Report().FillParagraphs(kKeepWithNextNLinesAttributeBoss, 0, 3, 4);
    Report().GetStyle(0)->SetAttribute(kKeepTogetherAttributeBoss, 1);
    EXPECT_EQ(fMarks->TakeBackTo(mark), kTrue16);
    EXPECT_EQ(Report().GetParagraph(0)->GetAttribute(kKeepWithNextNLinesAttributeBoss), 0);
    EXPECT_EQ(Report().GetParagraph(1)->GetOwnAttribute(kKeepWithNextNLinesAttributeBoss), std::nullopt)
        << "the paragraph follows its style again";
    EXPECT_EQ(Report().GetStyle(0)->GetOwnAttribute(kKeepTogetherAttributeBoss), std::nullopt);
    // Taking back does not use the mark up: the same mark is accepted again with the story already
    // there.
    EXPECT_EQ(fMarks->TakeBackTo(mark), kTrue16) << "nothing more to take back";
}

TEST_F(TextMarksTest, AMarkTakesBackNoOtherStoryNorALockedOne) {
    // Zero is what MarkStory gives when no document is current, so it is refused as a mark.
    EXPECT_EQ(fMarks->TakeBackTo(0), kFalse16);
    const std::uint64_t mark = fMarks->MarkStory();
    Report().FillParagraphs(kKeepWithNextNLinesAttributeBoss, 0, 3, 4);
    ASSERT_TRUE(SetCurrentDocument(App().ApplicationObject(), &fLetter));
    // The letter gets 5 where the report got 4, in the same rows, so a report's mark wrongly
    // applied here would show in paragraph 0.
    fLetter.GetStory().FillParagraphs(kKeepWithNextNLinesAttributeBoss, 0, 3, 5);
    EXPECT_EQ(fMarks->TakeBackTo(mark), kFalse16);
    EXPECT_EQ(fLetter.GetStory().GetParagraph(0)->GetAttribute(kKeepWithNextNLinesAttributeBoss), 5);
    ASSERT_TRUE(SetCurrentDocument(App().ApplicationObject(), &fReport));
    EXPECT_EQ(fMarks->TakeBackTo(mark), kFalse16) << "the document was let go of since the mark";

    const std::uint64_t again = fMarks->MarkStory();
    // The fill comes before the lock so that there is something to take back; the 1 still read
    // afterwards shows that the refusal changed nothing.
    Report().FillParagraphs(kKeepWithNextNLinesAttributeBoss, 0, 3, 1);
    Report().SetLocked(true);
    EXPECT_EQ(fMarks->TakeBackTo(again), kFalse16);
    EXPECT_EQ(Report().GetParagraph(0)->GetAttribute(kKeepWithNextNLinesAttributeBoss), 1);
    ASSERT_TRUE(SetCurrentDocument(App().ApplicationObject(), nullptr));
    EXPECT_EQ(fMarks->MarkStory(), 0u);
}

TEST_F(TextMarksTest, TheSelectionsMarkMovesOnlyWithTheItems) {
    using Select = std::function<void(Document & report, Document & letter, IDtUnknown * application)>;
    // The steps build on each other: each starts from the selection the one before left, so moving
    // a row changes what the others should expect.
    const struct {
        const char* what;
        Select select;
        bool moves;
    } steps[] = {
        {"paragraphs",
         [](Document& r, Document&, IDtUnknown*) {
             r.SelectParagraphs({2, 0});
         },
         true},
        {"the same again",
         [](Document& r, Document&, IDtUnknown*) {
             r.SelectParagraphs({2, 0});
         },
         false},
        {"the same as ranges",
         [](Document& r, Document&, IDtUnknown*) {
             // Each pair is a first paragraph and a count, so these ranges select 2 and then 0,
             // the same items in the same order as {2, 0}.
             r.SelectParagraphRanges({{2, 1}, {0, 1}});
         },
         false},
        {"the same in another order",
         [](Document& r, Document&, IDtUnknown*) {
             r.SelectParagraphs({0, 2});
         },
         true},
        {"selected again as it is", [](Document& r, Document&, IDtUnknown*) { r.SelectAgain(); }, false},
        {"a style", [](Document& r, Document&, IDtUnknown*) { r.SelectStyle(0); }, true},
        {"the style again", [](Document& r, Document&, IDtUnknown*) { r.SelectStyle(0); }, false},
        {"nothing", [](Document& r, Document&, IDtUnknown*) { r.SelectNothing(); }, true},
        {"another document", [](Document&, Document& l, IDtUnknown* a) { SetCurrentDocument(a, &l); }, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // The mark is read anew before each step, so a step is compared with its neighbour and not
        // with the first mark.
        const std::uint64_t before = fMarks->MarkSelection();
        step.select(fReport, fLetter, App().ApplicationObject());
        EXPECT_EQ(fMarks->MarkSelection() != before, step.moves);
    }
}

}  // namespace
}  // namespace vellix::test
