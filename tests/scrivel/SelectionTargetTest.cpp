// The target over the text selection, as the panel hands it to its observers: distinct
// values in order of first appearance, new attribute objects for them, and changes to
// every item where the selection allows them.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "PanelFixture.h"
#include "vx/text/IAttrValues.h"

namespace {

using scriveltest::PanelTest;

// Builds a selection, either of paragraphs or of one paragraph style, and then questions or
// changes the target that OnShownTarget passes to a callback. The tests set up the text and select
// it first, and make their calls on the target inside the callback. Two tables of cases cover
// reading and changing; single tests cover the identity of the objects handed out, refused input
// and the prepared state. Where changes matter, the attributes stored in the story are read as
// well, so the target's own answers are not the only evidence.
constexpr ClassID kLines = kKeepFirstNLinesAttributeBoss;

// The number of values is also the expected number of items, so a style case holds exactly one
// entry, even when that entry is unset. With values {4, 1, 4, 2, 1} the target must report 5 items
// but only the 3 distinct values 4, 1 and 2.
struct SelectionCase {
    const char* name;
    bool style;                                       // one paragraph style, else paragraphs
    std::vector<std::optional<std::int32_t>> values;  // each item's value of kLines; unset only on a style
    std::vector<std::int32_t> distinct;
    // gtest finds this function through the argument's type and prints the case's name instead of
    // the struct's bytes.
    friend void PrintTo(const SelectionCase& value, std::ostream* out) { *out << value.name; }
};

class TargetValuesTest : public PanelTest, public testing::WithParamInterface<SelectionCase> {
protected:
    // Paragraph values are dereferenced without a check, so a paragraph case must give a number
    // for every item. For a style, the front entry alone is read.
    void SelectCase(const SelectionCase& selection) {
        if (!selection.style) {
            for (const std::optional<std::int32_t>& value : selection.values) AddParagraphs(kLines, {*value});
            SelectAllParagraphs();
            return;
        }
        vellix::ParagraphStyle& style = document.GetStory().AddStyle("Body");
        // An unset entry leaves the style without the attribute, which gives one item and no
        // values.
        if (selection.values.front()) style.SetAttribute(kLines, *selection.values.front());
        // Index 0 is the style added above, which relies on the story having no earlier style.
        document.SelectStyle(0);
    }
};

TEST_P(TargetValuesTest, CountsAndHandsOutTheDistinctValuesInOrderOfFirstAppearance) {
    const SelectionCase& selection = GetParam();
    SelectCase(selection);
    OnShownTarget([&](IAttributeTarget& target) {
        EXPECT_EQ(target.CountItems(), static_cast<std::int32_t>(selection.values.size()));
        // A wrong count ends the callback here, before the loop asks for values that may not
        // exist.
        ASSERT_EQ(target.CountValues(kLines), static_cast<std::int32_t>(selection.distinct.size()));
        for (std::size_t index = 0; index < selection.distinct.size(); ++index) {
            auto value = InterfacePtr<IInt16AttrValue>::Adopt(
                target.GetValue(static_cast<std::int32_t>(index), kLines, kInt16AttrValueIID));
            ASSERT_TRUE(value) << index;
            EXPECT_EQ(value->Get(), selection.distinct[index]) << index;
        }
        // The valid indexes run from 0 to one below the count, and both neighbours of that range
        // must give null. For {4, 1, 2} these are -1 and 3; for the unset style, index 0 is
        // already past the end.
        const std::int32_t pastTheEnd = static_cast<std::int32_t>(selection.distinct.size());
        EXPECT_EQ(target.GetValue(pastTheEnd, kLines, kInt16AttrValueIID), nullptr);
        EXPECT_EQ(target.GetValue(-1, kLines, kInt16AttrValueIID), nullptr);
        EXPECT_EQ(target.AllowsIgnore(), ToBool16(selection.style));
        EXPECT_EQ(target.IsReadOnly(), kFalse16);
    });
}

INSTANTIATE_TEST_SUITE_P(Selections, TargetValuesTest,
                         testing::Values(SelectionCase{"OneParagraph", false, {7}, {7}},
                                         SelectionCase{"Uniform", false, {3, 3, 3}, {3}},
                                         SelectionCase{"MixedWithRepeats", false, {4, 1, 4, 2, 1}, {4, 1, 2}},
                                         SelectionCase{"FirstValueReturnsLast", false, {2, 5, 5, 2}, {2, 5}},
                                         SelectionCase{"StyleWithTheAttribute", true, {6}, {6}},
                                         SelectionCase{"StyleLeavingItUnset", true, {std::nullopt}, {}}),
                         [](const testing::TestParamInfo<SelectionCase>& selection) { return selection.param.name; });

TEST_F(PanelTest, GetValueHandsOutANewObjectEachTimeAndNullWithoutTheValueInterface) {
    AddParagraphs(kLines, {4});
    SelectAllParagraphs();
    OnShownTarget([&](IAttributeTarget& target) {
        // Both objects are held at the same time. If the first were released before the second
        // call, the second could get the same address and the comparison would prove nothing.
        auto once = InterfacePtr<IDtUnknown>::Adopt(target.GetValue(0, kLines, kInt16AttrValueIID));
        auto twice = InterfacePtr<IDtUnknown>::Adopt(target.GetValue(0, kLines, kInt16AttrValueIID));
        ASSERT_TRUE(once && twice);
        EXPECT_NE(once.get(), twice.get());
        // The attribute does have a value at index 0, so null here comes from the interface asked
        // for and not from the index.
        EXPECT_EQ(target.GetValue(0, kLines, kBoolAttrValueIID), nullptr);
    });
    EXPECT_EQ(ParagraphValue(0, kLines), 4);
}

// The two flags for the outcome are separate because unlocked paragraphs accept a new value but
// refuse to lose the attribute.
struct ChangeCase {
    const char* name;
    bool style;
    bool locked;
    bool applies;
    bool removes;
    friend void PrintTo(const ChangeCase& value, std::ostream* out) { *out << value.name; }
};

class TargetChangeTest : public PanelTest, public testing::WithParamInterface<ChangeCase> {};

// Changes reach every item or none: a locked story refuses both, and only a style may
// leave an attribute unset.
TEST_P(TargetChangeTest, AppliesToEveryItemAndRemovesOnlyWhereAllowed) {
    const ChangeCase& change = GetParam();
    // Paragraphs and style are both created in every case, whichever is selected. They get their
    // values before the lock is set, so the setup does not depend on how a locked story treats
    // writes.
    AddParagraphs(kLines, {1, 2, 3});
    vellix::ParagraphStyle& style = document.GetStory().AddStyle("Body");
    style.SetAttribute(kLines, 1);
    document.GetStory().SetLocked(change.locked);
    if (change.style) {
        document.SelectStyle(0);
    } else {
        SelectAllParagraphs();
    }
    // These point at the story's own objects, so the checks below read what was really stored and
    // not what the target reports.
    const std::vector<ITextAttributes*> items =
        change.style
            ? std::vector<ITextAttributes*>{&style}
            : std::vector<ITextAttributes*>{document.GetStory().GetParagraph(0), document.GetStory().GetParagraph(1),
                                            document.GetStory().GetParagraph(2)};
    // The snapshot must be taken before Apply: a refused change is recognised by each item still
    // having its own old value, such as 1, 2 and 3 for the paragraphs.
    const std::vector<std::optional<std::int32_t>> before = [&] {
        std::vector<std::optional<std::int32_t>> values;
        for (const ITextAttributes* item : items) values.push_back(item->GetAttribute(kLines));
        return values;
    }();

    InterfacePtr<IDtUnknown> nine = NewAttribute(kLines, 9);
    OnShownTarget([&](IAttributeTarget& target) {
        EXPECT_EQ(target.IsReadOnly(), ToBool16(change.locked));
        EXPECT_EQ(target.AllowsIgnore(), ToBool16(change.style));
        EXPECT_EQ(target.Apply(nine.get(), kKeepApplyID), ToBool16(change.applies));
        for (std::size_t index = 0; index < items.size(); ++index) {
            EXPECT_EQ(items[index]->GetAttribute(kLines), change.applies ? std::optional(9) : before[index]) << index;
        }
        // After a successful change all items share the 9, which makes one distinct value. After a
        // refusal the count equals the number of items, because the starting values all differ: 3
        // for the paragraphs, 1 for the style.
        EXPECT_EQ(target.CountValues(kLines), change.applies ? 1 : static_cast<std::int32_t>(items.size()));

        // This runs on the state that Apply left behind, so unlocked paragraphs must still have
        // their 9 after the refusal.
        EXPECT_EQ(target.RemoveAttribute(kLines), ToBool16(change.removes));
        if (change.removes) {
            EXPECT_EQ(target.CountValues(kLines), 0);
        }
    });
    // Every item is checked after the callback has ended: removal must have reached all of them,
    // and a refusal none.
    for (const ITextAttributes* item : items) EXPECT_EQ(item->GetAttribute(kLines).has_value(), !change.removes);
}

INSTANTIATE_TEST_SUITE_P(Selections, TargetChangeTest,
                         testing::Values(ChangeCase{"Paragraphs", false, false, true, false},
                                         ChangeCase{"Style", true, false, true, true},
                                         ChangeCase{"LockedParagraphs", false, true, false, false},
                                         ChangeCase{"LockedStyle", true, true, false, false}),
                         [](const testing::TestParamInfo<ChangeCase>& change) { return change.param.name; });

TEST_F(PanelTest, ApplyRefusesWhatIsNotAnAttribute) {
    AddParagraphs(kLines, {5});
    SelectAllParagraphs();
    OnShownTarget([&](IAttributeTarget& target) {
        EXPECT_EQ(target.Apply(nullptr, kKeepApplyID), kFalse16);
        // The panel is a live object, so this refusal has to come from what the object is and not
        // from a null check.
        EXPECT_EQ(target.Apply(panel.get(), kKeepApplyID), kFalse16);
    });
    EXPECT_EQ(ParagraphValue(0, kLines), 5);
}

TEST_F(PanelTest, APreparedShowStillCountsEveryClass) {
    AddParagraphs(kLines, {1, 2});
    SelectAllParagraphs();
    OnShownTarget([](IAttributeTarget& target) {
        EXPECT_EQ(target.IsPrepared(), kFalse16);
        // Preparing one class sets the state that IsPrepared and GetPreparedClass report, but must
        // not narrow what CountValues can answer.
        target.Prepare(kLines, 7);
        EXPECT_EQ(target.IsPrepared(), kTrue16);
        EXPECT_EQ(target.GetPreparedClass(), kLines);
        EXPECT_EQ(target.CountValues(kLines), 2);
        // The two paragraphs differ in kLines and agree in this class, so a count of 2 here would
        // mean that the prepared class was counted instead of the one asked for.
        EXPECT_EQ(target.CountValues(kKeepTogetherAttributeBoss), 1);
        // Finish ends the prepared state only; the target stays usable and still counts both
        // values.
        target.Finish();
        EXPECT_EQ(target.IsPrepared(), kFalse16);
        EXPECT_EQ(target.CountValues(kLines), 2);
    });
}

}  // namespace
