// Finding a paragraph by its text or its number: from the paragraph after the first selected
// one (or before it), round the story's end, in any case; on the sample story, whose texts
// the rows name.
#include <gtest/gtest.h>

#include "SampleSession.h"
#include "session/PersonWords.h"

namespace {

using vellix::KeepSession;
using vellix::SessionResult;

// Searches the sample story from a given selection and checks three things: whether the search was
// refused, which paragraph is selected afterwards and what the person is told. The rows run with
// the panel open, where finding is allowed; a separate test shows that an open dialog holds it
// back. A refused search must leave the selection where it was, so its row repeats the paragraph
// it started from.
struct FindRow {
    const char* name;
    const char* selected;  // before the search
    const char* text;
    bool backward;
    bool refused;
    std::vector<std::int32_t> selectedAfter;  // from 1
    std::vector<std::string> lines;           // as the page tells them
};

// SampleSession is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FindParagraph : public vxtest::SampleSession, public testing::WithParamInterface<FindRow> {};

TEST_P(FindParagraph, SelectsTheParagraphItFinds) {
    const FindRow& row = GetParam();
    ASSERT_FALSE(session->Open(vellix::ViewKind::kPanel).refused);
    ASSERT_FALSE(session->Select(row.selected).refused);
    const SessionResult result = session->Find(row.text, row.backward);
    EXPECT_EQ(result.refused, row.refused);
    std::vector<std::int32_t> selected;
    // The document counts paragraphs from 0 and the rows from 1: index 2 is compared as ¶3.
    for (const std::int32_t index : session->CurrentDocument().GetSelectedParagraphs()) selected.push_back(index + 1);
    EXPECT_EQ(selected, row.selectedAfter);
    // Hands each text back as it is, so the lines can be compared with the untranslated wording in
    // the rows.
    const vellix::Translator same = [](const DtString& text) { return text; };
    EXPECT_EQ(vellix::PersonLines(result, same), row.lines);
    // Finding moves the selection but is no edit, so even a successful search reports no change to
    // the story.
    EXPECT_TRUE(result.changes.Empty());
}

// Together the rows show that "keep" is held by ¶1, 3 and 4 only: forward from 4 it goes round to
// 1, backward from 1 round to 4. The selected paragraph is tried last, which is why "chapter"
// searched from ¶6 ends on ¶6 again after going round. With nothing selected the search begins at
// the story's start and tells of no going round.
INSTANTIATE_TEST_SUITE_P(
    Rows, FindParagraph,
    testing::Values(
        // "Keeping together", ¶1, holds "keep" too: the search starts after the selection.
        FindRow{"TheNextThatHoldsIt", "1", "keep", false, false, {3}, {"Found \u201Ckeep\u201D in \u00B63."}},
        FindRow{"InAnyCase", "3", "KEEP LINES", false, false, {4}, {"Found \u201CKEEP LINES\u201D in \u00B64."}},
        FindRow{"RoundTheStorysEnd",
                "4",
                "keep",
                false,
                false,
                {1},
                {"Found \u201Ckeep\u201D in \u00B61.", "The search went on from the story's start."}},
        FindRow{"Backward", "6", "keep", true, false, {4}, {"Found \u201Ckeep\u201D in \u00B64."}},
        FindRow{"BackwardRoundTheStart",
                "1",
                "keep",
                true,
                false,
                {4},
                {"Found \u201Ckeep\u201D in \u00B64.", "The search went on from the story's end."}},
        FindRow{"OnlyTheSelectedOneHoldsIt",
                "6",
                "chapter",
                false,
                false,
                {6},
                {"Found \u201Cchapter\u201D in \u00B66.", "The search went on from the story's start."}},
        FindRow{"WithNothingSelected", "none", "Chapter", false, false, {6}, {"Found \u201CChapter\u201D in \u00B66."}},
        FindRow{"ByNumber", "1", "12", false, false, {12}, {"Went to \u00B612."}},
        FindRow{"ByNumberAfterAPilcrow", "1", "\u00B67", false, false, {7}, {"Went to \u00B67."}},
        FindRow{"ByNumberAfterAHash", "1", "#7", false, false, {7}, {"Went to \u00B67."}},
        FindRow{"ANumberPastTheEnd",
                "2",
                "13",
                false,
                true,
                {2},
                {"The story has paragraphs 1 to 12; there is no \u00B613."}},
        FindRow{
            "ATextNoParagraphHolds", "2", "sideways", false, true, {2}, {"No paragraph holds \u201Csideways\u201D."}},
        FindRow{"NothingToFind", "2", "", false, true, {2}, {"Type a paragraph's text or number to find it."}}),
    [](const testing::TestParamInfo<FindRow>& row) { return std::string(row.param.name); });

using FindParagraphTest = vxtest::SampleSession;

// "chapter" would be found in ¶6 if the search ran, so a selection still on the first paragraph
// shows that it did not.
TEST_F(FindParagraphTest, WaitsUntilTheDialogIsClosed) {
    ASSERT_FALSE(session->Open(vellix::ViewKind::kDialog).refused);
    const SessionResult result = session->Find("chapter");
    EXPECT_TRUE(result.refused);
    // Compared whole, since the text must also tell the person how to go on.
    EXPECT_EQ(result.forPerson.reason,
              "finding a paragraph waits until the dialog is closed: click OK or Cancel first");
    EXPECT_EQ(session->CurrentDocument().GetSelectedParagraphs(), std::vector<std::int32_t>{0});
}

}  // namespace
