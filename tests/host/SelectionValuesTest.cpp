/*
 * Checks that gathering the distinct values of a keep setting gives what reading one row or item
 * at a time gives, in the same order. The first tests work on KeepColumns directly, with odd rows
 * placed around the edges of its blocks, and one covers how a Document turns a list of paragraphs
 * into runs. The fixture tests go through the host: a Document is made current on the application
 * object, its selection changes, and ITextSelectionValues has to agree with the items of
 * ITextSelection. Writes made through it are read back from the story's paragraphs and styles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HostTest.h"
#include "text/Document.h"
#include "text/KeepColumns.h"
#include "text/TextSelection.h"
#include "vx/ids/VellixIDs.h"
#include "vx/text/ITextSelection.h"
#include "vx/text/ITextSelectionValues.h"

namespace vellix::test {
namespace {

// Place 3 of the keep attributes' table, the first lines kept together.
constexpr std::size_t kKeepFirstPlace = 3;

// 1 000 rows, each of which keeps its first 2 lines together.
KeepColumns ThousandRowsKeepingTwoFirstLines() {
    KeepColumns columns;
    for (KeepColumns::Row row = 0; row < 1000; ++row) {
        // The row has to exist before it can be set. Add(true) starts it with defaults of its own,
        // while Add(false), used in the fill test, leaves its settings unset.
        columns.Add(true);
        columns.Set(kKeepFirstPlace, row, 2);
    }
    return columns;
}

TEST(KeepColumnsTest, GatherFindsEachValueOnceInOrderOfFirstAppearanceWhereverItLies) {
    // Rows of 1 000 carry 2 unless the case says otherwise; gathering compares blocks of rows
    // at a time, so the odd rows lie at a block's start, middle and end, and past the last
    // full block.
    const struct {
        const char* what;
        // Written over the 2s before `unset` is applied, so a row named in both lists ends up
        // unset.
        std::vector<std::pair<KeepColumns::Row, std::int16_t>> odd;
        // In "unset rows" the 4 in row 0 and the 6 in row 500 are cleared again before the gather,
        // which leaves {2}.
        std::vector<KeepColumns::Row> unset;
        // The range runs from `first` up to but not including `first + count`. With 11 and 889 it
        // ends at row 899, so the 7 in row 10 and the 8 in row 900 lie just outside on either
        // side.
        KeepColumns::Row first;
        KeepColumns::Row count;
        // The order counts as much as the values. In the third case row 0 gives 2, row 255 gives
        // 7, row 256 gives 8, the 7 in row 700 is a repeat and row 999 gives -32768, the lowest
        // value 16 bits hold.
        std::vector<std::int32_t> expected;
    } cases[] = {
        {"all alike", {}, {}, 0, 1000, {2}},
        {"one row", {{0, 9}}, {}, 0, 1, {9}},
        {"odd rows in later blocks", {{255, 7}, {256, 8}, {700, 7}, {999, -32768}}, {}, 0, 1000, {2, 7, 8, -32768}},
        {"an odd first row", {{0, 32767}}, {}, 0, 1000, {32767, 2}},
        {"a run that comes back", {{300, 5}, {301, 5}, {302, 2}, {600, 5}}, {}, 0, 1000, {2, 5}},
        {"rows outside the range", {{10, 7}, {900, 8}}, {}, 11, 889, {2}},
        {"unset rows", {{0, 4}, {500, 6}}, {0, 1, 500}, 0, 1000, {2}},
        {"nothing set", {}, {0, 1, 2}, 0, 3, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        KeepColumns columns = ThousandRowsKeepingTwoFirstLines();
        for (const auto& [row, value] : test.odd) columns.Set(kKeepFirstPlace, row, value);
        for (KeepColumns::Row row : test.unset) columns.Unset(kKeepFirstPlace, row);
        // Both start empty for each case, so no result depends on the case before.
        SeenValues seen;
        std::vector<std::int32_t> values;

        columns.GatherDistinct(kKeepFirstPlace, test.first, test.count, seen, values);

        EXPECT_EQ(values, test.expected);
        EXPECT_EQ(columns.Get(0, 0), 0) << "the other settings keep their defaults";
    }
}

// The ranges meet the blocks of 256 in different ways: 0 for 256 is exactly one block, 1 for 257
// starts one row in and ends at row 257 in the next, 5 for 3 stays inside a block, and 700 for 300
// ends with the last row.
TEST(KeepColumnsTest, FillSetsEveryRowOfTheRangeAndNoOther) {
    const struct {
        KeepColumns::Row first;
        KeepColumns::Row count;
    } ranges[] = {{0, 1000}, {10, 300}, {700, 300}, {5, 3}, {0, 256}, {1, 257}};
    for (const auto& range : ranges) {
        SCOPED_TRACE(std::to_string(range.first) + " for " + std::to_string(range.count));
        KeepColumns columns;
        // Rows start unset, so a write that strays outside the range shows up as a value where
        // std::nullopt is expected.
        for (KeepColumns::Row row = 0; row < 1000; ++row) columns.Add(false);

        columns.Fill(kKeepFirstPlace, range.first, range.count, 7);

        for (KeepColumns::Row row = 0; row < 1000; ++row) {
            const bool inside = row >= range.first && row < range.first + range.count;
            ASSERT_EQ(columns.Get(kKeepFirstPlace, row), inside ? std::optional<std::int16_t>(7) : std::nullopt) << row;
            ASSERT_EQ(columns.Get(0, row), std::nullopt) << "another setting of row " << row;
        }
    }
}

TEST(KeepColumnsTest, AnEffectiveGatherReadsUnsetRowsFromTheirStyleWhereverTheyLie) {
    // Rows of 1 000 set 2 unless the case unsets them; style code 1 carries 7, code 2
    // carries 9, no style 0. A block of rows that all leave the setting to one style is
    // compared as one value, and the rows past the last full block (768 on) as the block
    // that ends with the last row.
    const std::vector<std::int16_t> styleValues = {0, 7, 9};
    // A run of rows that lose their own setting and get one style code. Runs are applied in the
    // order listed, so a later one wins where they overlap: row 300 first gets code 1 with its
    // block, then code 2, and the gather meets 2, 7 and 9.
    struct Rows {
        KeepColumns::Row first;
        KeepColumns::Row count;
        KeepColumns::StyleCode style;
    };
    const struct {
        const char* what;
        std::vector<Rows> unset;  // rows that leave the setting to their style
        // In "a styled row outside the range" the range ends at row 989, so the 9 that row 990
        // takes from its style must not be found.
        KeepColumns::Row first;
        KeepColumns::Row count;
        std::vector<std::int32_t> expected;
    } cases[] = {
        {"every row its own", {}, 0, 1000, {2}},
        {"a row of no style takes the default", {{500, 1, 0}}, 0, 1000, {2, 0}},
        {"a whole block of one style", {{256, 256, 1}}, 0, 1000, {2, 7}},
        {"every row of no style", {{0, 1000, 0}}, 0, 1000, {0}},
        {"one row of another style in the block", {{256, 256, 1}, {300, 1, 2}}, 0, 1000, {2, 7, 9}},
        {"a styled row past the last full block", {{990, 1, 2}}, 0, 1000, {2, 9}},
        {"a styled row outside the range", {{990, 1, 2}}, 0, 990, {2}},
        {"a short range of styled rows", {{10, 1, 0}, {11, 1, 1}, {12, 1, 2}}, 10, 3, {0, 7, 9}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        KeepColumns columns = ThousandRowsKeepingTwoFirstLines();
        for (const Rows& rows : test.unset) {
            // A style code shows through only where the row's own setting is gone; without this
            // step the rows would still carry 2, whatever their style.
            columns.UnsetRows(kKeepFirstPlace, rows.first, rows.count);
            for (KeepColumns::Row row = rows.first; row < rows.first + rows.count; ++row)
                columns.SetStyle(row, rows.style);
        }
        SeenValues seen;
        std::vector<std::int32_t> values;

        columns.GatherEffective(kKeepFirstPlace, test.first, test.count, styleValues, seen, values);

        EXPECT_EQ(values, test.expected);
    }
}

// The values rows carry in effect, each once in order of first appearance: what a gather
// must find, read row by row.
std::vector<std::int32_t> ReadRowByRow(const KeepColumns& columns, KeepColumns::Row first, KeepColumns::Row count,
                                       const std::vector<std::int16_t>& styleValues) {
    std::vector<std::int32_t> values;
    for (KeepColumns::Row row = first; row < first + count; ++row) {
        const std::optional<std::int16_t> own = columns.Get(kKeepFirstPlace, row);
        // A row's own setting wins over its style. Otherwise the code indexes straight into
        // `styleValues`, which therefore needs an entry for each code in use, code 0 included.
        const std::int32_t value = own ? *own : styleValues[columns.GetStyle(row)];
        if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
    }
    return values;
}

TEST(KeepColumnsTest, AGatherOfMixedRowsFindsWhatOnlyOneRowOfALaterBlockCarries) {
    // Rows of 5 000 alternate between two values, and every third leaves the setting to one of
    // five styles, so that no block is of one value; a gather passes over blocks that carry
    // only what it met. One row carries what no other does: set, or through a style of its own.
    // Style code 6 carries 40; with `manyStyles`, codes 7 to 16 carry values no row follows.
    const struct {
        const char* what;
        // With 12, set rows carry 2 + row % 12, but rows divisible by 3 go to a style, which hides
        // 5, 8 and 11. Nine values are left before the odd row adds its own: 2 (through styles),
        // 3, 4, 6, 7, 9, 10, 12 and 13.
        std::int16_t values;  // how many values the set rows take turns in
        bool manyStyles;
        // None of the odd rows used is divisible by 3, so each had a value of its own before it
        // was made odd.
        KeepColumns::Row oddRow;
        bool oddByStyle;
    } cases[] = {
        {"a set value in a later block", 2, false, 3001, false},
        {"a set value past the last full block", 2, false, 4990, false},
        {"a style's value in a later block", 2, false, 3001, true},
        {"more values than a block compares at once", 12, false, 4000, false},
        {"styles whose values no row carries", 2, true, 2500, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        std::vector<std::int16_t> styleValues = {0, 2, 3, 2, 3, 2, 40};
        // Adds 100 to 109 as codes 7 to 16. No row gets such a code, so a gather that reported
        // values from this table without finding a row for them would fail.
        for (std::int16_t extra = 0; test.manyStyles && extra < 10; ++extra) styleValues.push_back(100 + extra);
        KeepColumns columns;
        for (KeepColumns::Row row = 0; row < 5000; ++row) {
            columns.Add(true);
            columns.Set(kKeepFirstPlace, row, static_cast<std::int16_t>(2 + row % test.values));
            if (row % 3 == 0) {
                columns.Unset(kKeepFirstPlace, row);
                // Gives codes 1 to 5, whose values are 2 or 3, the same two that the set rows take
                // turns in when `values` is 2. Styled rows therefore add nothing new: row 0 gets
                // code 1 and shows 2, row 3 gets code 4 and shows 3.
                columns.SetStyle(row, 1 + row % 5);
            }
        }
        if (test.oddByStyle) {
            columns.Unset(kKeepFirstPlace, test.oddRow);
            columns.SetStyle(test.oddRow, 6);
        } else {
            // 30 lies outside both the set values, at most 13, and the style values, so just this
            // row carries it.
            columns.Set(kKeepFirstPlace, test.oddRow, 30);
        }
        // The second range, rows 7 to 4996, starts away from a block's edge and still contains the
        // odd rows. The order changes with it: in the first case the whole range gives 2, 3, 30,
        // while from row 7 on it gives 3, 2, 30.
        for (const auto& [first, count] : {std::pair<KeepColumns::Row, KeepColumns::Row>{0, 5000}, {7, 4990}}) {
            SeenValues seen;
            std::vector<std::int32_t> values;

            columns.GatherEffective(kKeepFirstPlace, first, count, styleValues, seen, values);

            EXPECT_EQ(values, ReadRowByRow(columns, first, count, styleValues)) << first << " for " << count;
            seen.Forget(values);
        }
    }
}

TEST(DocumentTest, TheSelectionIsKeptAsRunsInTheOrderSelected) {
    Document document("Report");
    for (int index = 0; index < 10; ++index) document.GetStory().AddParagraph("text");

    // 4, 5, 6 make one run and 1, 2 the next. The second 5 is a repeat, and -1 and 10 lie outside
    // the ten paragraphs. 3 would fit in front of 4, but it comes after 9 and so starts a run of
    // its own, as does 0.
    document.SelectParagraphs({4, 5, 6, 1, 2, 9, 5, -1, 10, 3, 0});

    const std::vector<std::pair<std::int32_t, std::int32_t>> expectedRanges = {{4, 3}, {1, 2}, {9, 1}, {3, 1}, {0, 1}};
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    for (const ParagraphRange& range : document.GetSelectedRanges()) ranges.emplace_back(range.first, range.count);
    EXPECT_EQ(ranges, expectedRanges) << "only a paragraph right after a run joins it; repeats and outsiders drop";
    const std::vector<std::int32_t> inOrder = {4, 5, 6, 1, 2, 9, 3, 0};
    EXPECT_EQ(document.GetSelectedParagraphs(), inOrder);
    ASSERT_EQ(document.CountSelectedParagraphs(), 8);
    for (std::int32_t position = 0; position < 8; ++position) {
        EXPECT_EQ(document.GetSelectedParagraph(position), inOrder[static_cast<std::size_t>(position)]) << position;
    }
    // Position 8 is one past the end; positions outside the selection give -1 rather than a
    // paragraph.
    EXPECT_EQ(document.GetSelectedParagraph(8), -1);
    EXPECT_EQ(document.GetSelectedParagraph(-1), -1);

    // Selecting a style that does not exist still clears the paragraphs selected before.
    document.SelectStyle(0);
    EXPECT_TRUE(document.GetSelectedRanges().empty());
    EXPECT_EQ(document.GetSelectionKind(), ITextSelection::Kind::kNothing) << "the story has no style";
}

// Vellix's one-pass reading and writing of the selection against what the selection's
// items say one by one.
class SelectionValuesTest : public HostTest {
protected:
    // More than two blocks of 256, with 88 paragraphs past the last full one.
    static constexpr std::int32_t kParagraphs = 600;

    void SetUp() override {
        HostTest::SetUp();
        // Both interfaces come from the application object, not from a document, so they work on
        // whichever document is current when they are called.
        fSelection = Query<ITextSelection>(App().ApplicationObject());
        fValues = Query<ITextSelectionValues>(App().ApplicationObject());
        fDocument = std::make_unique<Document>("Report");
        Story& story = fDocument->GetStory();
        for (std::int32_t index = 0; index < kParagraphs; ++index) story.AddParagraph("text");
        // Body is style 0. No paragraph follows it yet, so its 1 shows in no paragraph until a
        // test assigns the style.
        story.AddStyle("Body").SetAttribute(kKeepTogetherAttributeBoss, 1);
        // The application gets a plain pointer while the fixture keeps ownership, which is why
        // TearDown has to take the document back.
        ASSERT_TRUE(SetCurrentDocument(App().ApplicationObject(), fDocument.get()));
    }
    void TearDown() override {
        // The order matters: the document is detached while it still exists, and the interface
        // pointers are let go before the host they came from is torn down.
        SetCurrentDocument(App().ApplicationObject(), nullptr);
        fDocument.reset();
        fValues.reset();
        fSelection.reset();
        HostTest::TearDown();
    }

    // The index has to be that of an existing paragraph, since the pointer is dereferenced
    // unchecked.
    Paragraph& At(std::int32_t index) { return *fDocument->GetStory().GetParagraph(index); }

    std::vector<std::int32_t> Gathered(ClassID attributeClass) {
        // Slots start at -1, so one that was counted but not written shows up in the comparison.
        std::vector<std::int32_t> values(8, -1);
        const std::int32_t count = fValues->GatherDistinctValues(attributeClass, values.data(), 8);
        // The count is that of the values found, not of those written, so it may exceed the room
        // given; a test that expects more than 8 values needs a larger buffer here.
        EXPECT_LE(count, 8);
        values.resize(static_cast<std::size_t>(count));
        return values;
    }
    // The same, asking every item.
    std::vector<std::int32_t> AskedOneByOne(ClassID attributeClass) {
        std::vector<std::int32_t> values;
        for (std::int32_t index = 0; index < fSelection->CountItems(); ++index) {
            const std::optional<std::int32_t> value = fSelection->GetItem(index)->GetAttribute(attributeClass);
            // An item without a value is passed over, so a style that does not set the attribute
            // yields an empty list.
            if (value && std::find(values.begin(), values.end(), *value) == values.end()) values.push_back(*value);
        }
        return values;
    }

    InterfacePtr<ITextSelection> fSelection;
    InterfacePtr<ITextSelectionValues> fValues;
    std::unique_ptr<Document> fDocument;
};

TEST_F(SelectionValuesTest, GatheringAgreesWithTheItemsForEveryKindOfSelection) {
    At(560).SetAttribute(kKeepWithNextNLinesAttributeBoss, 3);
    At(5).SetAttribute(kKeepWithNextNLinesAttributeBoss, 4);
    At(599).SetAttribute(kBreakBeforeAttributeBoss, 5);
    std::vector<std::int32_t> tail;
    // Paragraphs 550 to 599 make a single run in which the last one alone carries 5.
    for (std::int32_t index = 550; index < kParagraphs; ++index) tail.push_back(index);
    const struct {
        const char* what;
        std::vector<std::int32_t> paragraphs;  // none: the style
        ClassID attributeClass;
        std::vector<std::int32_t> expected;
    } cases[] = {
        {"runs in the order selected", {550, 560, 5, 6}, kKeepWithNextNLinesAttributeBoss, {0, 3, 4}},
        {"a long run and a short one", tail, kBreakBeforeAttributeBoss, {0, 5}},
        {"one paragraph", {599}, kBreakBeforeAttributeBoss, {5}},
        {"the style's set value", {}, kKeepTogetherAttributeBoss, {1}},
        {"the style's unset value", {}, kKeepFirstNLinesAttributeBoss, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        if (test.paragraphs.empty()) {
            fDocument->SelectStyle(0);
        } else {
            fDocument->SelectParagraphs(test.paragraphs);
        }
        EXPECT_EQ(Gathered(test.attributeClass), test.expected);
        EXPECT_EQ(AskedOneByOne(test.attributeClass), test.expected);
    }
    // A null buffer goes with room for 0 values, which asks for the count alone.
    EXPECT_EQ(fValues->GatherDistinctValues(kCheckBoxWidgetBoss, nullptr, 0), 0) << "no keep attribute";
    fDocument->SelectNothing();
    EXPECT_EQ(fValues->GatherDistinctValues(kKeepTogetherAttributeBoss, nullptr, 0), 0);
}

TEST_F(SelectionValuesTest, TooLittleRoomGetsTheCountAndTheFirstValuesOnly) {
    for (std::int32_t index = 0; index < 3; ++index) At(index).SetAttribute(kKeepLastNLinesAttributeBoss, 10 + index);
    fDocument->SelectParagraphs({0, 1, 2});
    std::vector<std::int32_t> values = {-1, -1, -1};

    // Three values are found, 10, 11 and 12, with room for two. The return value still says 3, and
    // the third slot must keep its -1.
    EXPECT_EQ(fValues->GatherDistinctValues(kKeepLastNLinesAttributeBoss, values.data(), 2), 3);

    EXPECT_EQ(values, (std::vector<std::int32_t>{10, 11, -1}));
}

TEST_F(SelectionValuesTest, WhatWasGatheredFollowsEveryChangeOfStoryAndSelection) {
    fDocument->SelectParagraphs({0, 1});
    ASSERT_EQ(Gathered(kKeepFirstNLinesAttributeBoss), (std::vector<std::int32_t>{2}));

    At(1).SetAttribute(kKeepFirstNLinesAttributeBoss, 6);  // straight into the story, untold
    EXPECT_EQ(Gathered(kKeepFirstNLinesAttributeBoss), (std::vector<std::int32_t>{2, 6}));

    fDocument->SelectParagraphs({1});
    EXPECT_EQ(Gathered(kKeepFirstNLinesAttributeBoss), (std::vector<std::int32_t>{6}));

    fValues->SetOnEveryItem(kKeepFirstNLinesAttributeBoss, 8);
    EXPECT_EQ(Gathered(kKeepFirstNLinesAttributeBoss), (std::vector<std::int32_t>{8}));
    EXPECT_EQ(At(0).GetAttribute(kKeepFirstNLinesAttributeBoss), 2) << "only the selection changes";

    Document other("Other");
    other.GetStory().AddParagraph("text");
    other.SelectParagraphs({0});
    ASSERT_TRUE(SetCurrentDocument(App().ApplicationObject(), &other));
    // The new document's paragraph has its default of 2; an answer left over from the first
    // document would be 8.
    EXPECT_EQ(Gathered(kKeepFirstNLinesAttributeBoss), (std::vector<std::int32_t>{2}));
    // `other` is destroyed when this test body ends, before TearDown runs, so the application must
    // stop pointing at it here.
    ASSERT_TRUE(SetCurrentDocument(App().ApplicationObject(), fDocument.get()));
}

TEST_F(SelectionValuesTest, SettingEveryItemRefusesWhatEachItemWouldRefuse) {
    fDocument->SelectParagraphs({0, 1, 2});
    const struct {
        const char* what;
        ClassID attributeClass;
        std::int32_t value;
        // What paragraph 2 has to show afterwards: its default of 0 for a keep attribute, and no
        // value at all for a class that is none.
        std::optional<std::int32_t> kept;
    } refused[] = {
        {"out of range", kBreakBeforeAttributeBoss, 6, 0},
        {"not a boolean", kKeepTogetherAttributeBoss, 2, 0},
        {"no keep attribute", kCheckBoxWidgetBoss, 1, std::nullopt},
    };
    for (const auto& test : refused) {
        SCOPED_TRACE(test.what);
        fValues->SetOnEveryItem(test.attributeClass, test.value);
        EXPECT_EQ(At(2).GetAttribute(test.attributeClass), test.kept);
    }

    fDocument->GetStory().SetLocked(true);
    // 3 is a value this attribute accepts, so the lock alone can be what refuses it.
    fValues->SetOnEveryItem(kKeepWithNextNLinesAttributeBoss, 3);
    EXPECT_EQ(Gathered(kKeepWithNextNLinesAttributeBoss), (std::vector<std::int32_t>{0})) << "locked";
    fDocument->GetStory().SetLocked(false);

    fDocument->SelectStyle(0);
    fValues->SetOnEveryItem(kKeepLastNLinesAttributeBoss, 4);
    EXPECT_EQ(fDocument->GetStory().GetStyle(0)->GetAttribute(kKeepLastNLinesAttributeBoss), 4);
    // With a style selected the write goes to the style; paragraph 0 keeps its own 2.
    EXPECT_EQ(At(0).GetAttribute(kKeepLastNLinesAttributeBoss), 2);
}

// Paragraphs that follow styles, across and inside the blocks the gather compares at once:
// what is gathered is what each paragraph says it carries in effect, and it follows every
// edit of a style, of a base, of the paragraphs' own settings and of the styles they follow.
TEST_F(SelectionValuesTest, GatheringStyledParagraphsReadsWhatIsInEffect) {
    Story& story = fDocument->GetStory();
    ParagraphStyle& heading = story.AddStyle("Heading");  // style 1, based on Body (style 0)
    ASSERT_TRUE(story.SetStyleBase(1, 0));
    EXPECT_FALSE(story.SetStyleBase(0, 1)) << "Body would be based on itself through Heading";
    EXPECT_FALSE(story.SetStyleBase(1, 1));
    EXPECT_EQ(story.GetStyleBase(0), -1);
    // Paragraphs 100 to 299 follow Body and 300 to 399 follow Heading, so the change from one
    // style to the other falls inside a block.
    for (std::int32_t index = 100; index < 400; ++index) story.SetParagraphStyle(index, index < 300 ? 0 : 1);
    ASSERT_TRUE(story.ResetParagraphs(kKeepTogetherAttributeBoss, 100, 300));
    // Covers 250 to 349, which straddles the two styles: 50 paragraphs follow Body and 50 follow
    // Heading.
    ASSERT_TRUE(story.ResetParagraphs(kKeepWithNextNLinesAttributeBoss, 250, 100));
    At(260).SetAttribute(kKeepTogetherAttributeBoss, 0);

    const struct {
        const char* what;
        // Edits add up from case to case, so the order of the table matters. Body's 3 first
        // reaches 250 to 349, part of it through Heading; once Heading sets 5, that replaces it in
        // 300 to 349, which gives {0, 3, 5}.
        std::function<void()> edit;
        ClassID attributeClass;
        std::vector<std::int32_t> expected;
    } cases[] = {
        // 0 to 99 own 0; 100 to 399 take Body's 1 through the chain, but 260 owns 0.
        {"a style and its base", [] {}, kKeepTogetherAttributeBoss, {0, 1}},
        {"a setting no style sets takes the default", [] {}, kKeepWithNextNLinesAttributeBoss, {0}},
        {"an edit of the base",
         [&] { story.GetStyle(0)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 3); },
         kKeepWithNextNLinesAttributeBoss,
         {0, 3}},
        {"the style overrides its base",
         [&] { heading.SetAttribute(kKeepWithNextNLinesAttributeBoss, 5); },
         kKeepWithNextNLinesAttributeBoss,
         {0, 3, 5}},
        {"a paragraph's own setting taken back",
         [&] { story.ResetParagraphs(kKeepTogetherAttributeBoss, 260, 1); },
         kKeepTogetherAttributeBoss,
         {0, 1}},
        {"paragraphs that follow no style again",
         [&] {
             // Paragraphs 250 to 349 still have no setting of their own, so without a style they
             // fall back to the default of 0.
             for (std::int32_t index = 250; index < 400; ++index) story.SetParagraphStyle(index, -1);
         },
         kKeepWithNextNLinesAttributeBoss,
         {0}},
    };
    std::vector<std::int32_t> all;
    for (std::int32_t index = 0; index < kParagraphs; ++index) all.push_back(index);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        test.edit();
        fDocument->SelectParagraphs(all);
        EXPECT_EQ(Gathered(test.attributeClass), test.expected);
        EXPECT_EQ(AskedOneByOne(test.attributeClass), test.expected);
        fDocument->SelectParagraphs({300, 301});
        EXPECT_EQ(Gathered(test.attributeClass), AskedOneByOne(test.attributeClass)) << "a short run";
    }
    // Names the style that supplies the value in effect, here Body, or -1 when the paragraph sets
    // it itself.
    EXPECT_EQ(story.GetSettingStyle(120, kKeepTogetherAttributeBoss), 0);
    EXPECT_EQ(story.GetSettingStyle(0, kKeepTogetherAttributeBoss), -1) << "its own";
    EXPECT_EQ(At(120).GetOwnAttribute(kKeepTogetherAttributeBoss), std::nullopt);

    story.SetLocked(true);
    EXPECT_FALSE(story.ResetParagraphs(kKeepFirstNLinesAttributeBoss, 0, 1));
    EXPECT_FALSE(story.SetParagraphStyle(0, 1));
    // Refused under the lock even though Body has no base to begin with.
    EXPECT_FALSE(story.SetStyleBase(0, -1));
    story.SetLocked(false);
    // The range would reach one paragraph past the last, 599, and is refused.
    EXPECT_FALSE(story.ResetParagraphs(kKeepFirstNLinesAttributeBoss, kParagraphs - 1, 2)) << "beyond the story";
    EXPECT_FALSE(story.SetParagraphStyle(0, 2)) << "no such style";
    EXPECT_EQ(At(0).GetOwnAttribute(kKeepFirstNLinesAttributeBoss), 2);
}

// Paragraphs 100 to 199 take keep lines together from Body; 150 sets it itself, to 0.
TEST_F(SelectionValuesTest, SettingWhereDifferentLeavesWhatAParagraphShowsAlreadyToItsStyle) {
    Story& story = fDocument->GetStory();
    for (std::int32_t index = 100; index < 200; ++index) story.SetParagraphStyle(index, 0);
    ASSERT_TRUE(story.ResetParagraphs(kKeepTogetherAttributeBoss, 100, 100));
    At(150).SetAttribute(kKeepTogetherAttributeBoss, 0);
    // Selects 50 to 249. Of these, 50 to 99 and 200 to 249 have their own 0, and 100 to 199
    // already show Body's 1 except for 150, so the write should touch just the two outer parts and
    // 150.
    fDocument->SelectParagraphRanges({{50, 200}});
    fValues->SetWhereDifferent(kKeepTogetherAttributeBoss, 1);
    EXPECT_EQ(Gathered(kKeepTogetherAttributeBoss), std::vector<std::int32_t>{1});
    for (const std::int32_t index : {50, 99, 150, 200, 249}) {
        EXPECT_EQ(At(index).GetOwnAttribute(kKeepTogetherAttributeBoss), 1) << index;
    }
    for (const std::int32_t index : {100, 149, 151, 199}) {
        EXPECT_EQ(At(index).GetOwnAttribute(kKeepTogetherAttributeBoss), std::nullopt) << index << " follows Body";
    }
    EXPECT_EQ(At(250).GetOwnAttribute(kKeepTogetherAttributeBoss), 0) << "outside the selection";

    // A style takes the value unless it has it already.
    fDocument->SelectStyle(0);
    // An unchanged revision shows that nothing was written, which reading the value back could not
    // tell.
    const std::uint64_t revision = story.GetRevision();
    fValues->SetWhereDifferent(kKeepTogetherAttributeBoss, 1);
    EXPECT_EQ(story.GetRevision(), revision);
    fValues->SetWhereDifferent(kKeepWithNextNLinesAttributeBoss, 2);
    EXPECT_EQ(story.GetStyle(0)->GetOwnAttribute(kKeepWithNextNLinesAttributeBoss), 2);
}

}  // namespace
}  // namespace vellix::test
