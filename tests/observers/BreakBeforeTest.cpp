// The start-paragraph drop-down: entry positions and attribute values are different
// numbers ("In Next Frame", value 3, comes before "On Next Page", value 2).
#include <gtest/gtest.h>

#include "ObserverFixture.h"
#include "ScriptedTarget.h"
#include "TestClasses.h"
#include "observers/keep/KeepBreakBeforeObserver.h"
#include "plugin/CorvalleID.h"
#include "support/CaseName.h"
#include "vx/widgets/IControlView.h"

namespace observertest {
namespace {

// Checks the translation between drop-down entries and break-before values in both directions: a
// pick must apply the entry's value, and a selection must show the value's entry. The fixture
// opens the panel for each test, so the tests start by selecting paragraphs, a style or a scripted
// target. Scripted targets supply values directly and record applies; each one set as the panel's
// override has to be replaced or cleared before it is destroyed. The style tests cover ignore
// mode, in which the list itself grows and shrinks.
class BreakBeforeTest : public ObserverTest {
protected:
    void SetUp() override {
        ObserverTest::SetUp();
        BuildKeepPanel();
        OpenPanel();
    }
    KeepBreakBeforeObserver& Observer() { return ObserverOf<KeepBreakBeforeObserver>(breakBefore); }
};

struct EntryCase {
    const char* name;
    std::int32_t entry;
    std::int32_t value;
};

// Only entries 2 and 3 differ from their values (2 stands for 3, and 3 for 2), so these two rows
// are the ones that catch an index used as a value.
const EntryCase kEntries[] = {{"Anywhere", 0, 0},   {"InNextColumn", 1, 1},  {"InNextFrame", 2, 3},
                              {"OnNextPage", 3, 2}, {"OnNextOddPage", 4, 4}, {"OnNextEvenPage", 5, 5}};

class EachEntry : public BreakBeforeTest, public testing::WithParamInterface<EntryCase> {};

TEST_P(EachEntry, PickingItAppliesItsValue) {
    const EntryCase& c = GetParam();
    // The paragraph must start with a value other than the one picked, or the pick would change
    // nothing. It starts at 0, except in the row for value 0, which starts at 5.
    SelectParagraphs({{{kBreakBeforeAttributeBoss, c.value == 0 ? 5 : 0}}});
    Pick(breakBefore, c.entry);
    EXPECT_EQ(ParagraphValue(0, kBreakBeforeAttributeBoss), c.value);
}

TEST_P(EachEntry, ItsValueSelectsIt) {
    const EntryCase& c = GetParam();
    SelectParagraphs({{{kBreakBeforeAttributeBoss, c.value}}});
    EXPECT_EQ(SelectedEntry(breakBefore), c.entry);
    // BreakBefore gives the attribute's value, not the position: with entry 2 selected it is 3.
    EXPECT_EQ(Observer().BreakBefore(), c.value);
}

INSTANTIATE_TEST_SUITE_P(Table, EachEntry, testing::ValuesIn(kEntries), vxtest::CaseName());

TEST_F(BreakBeforeTest, DifferingParagraphsShowTheLastValueWithoutAMixedState) {
    // The paragraphs hold 1 and 4, and the second one decides: value 4 is entry 4.
    SelectParagraphs({{{kBreakBeforeAttributeBoss, 1}}, {{kBreakBeforeAttributeBoss, 4}}});
    EXPECT_EQ(SelectedEntry(breakBefore), 4);
    EXPECT_EQ(EntriesOf(breakBefore)[4], "On Next Odd Page");
}

TEST_F(BreakBeforeTest, AStyleWithoutTheAttributeShowsNoEntry) {
    // Starts from a shown entry (value 2, entry 3), so that the -1 below is a change made by the
    // style.
    SelectParagraphs({{{kBreakBeforeAttributeBoss, 2}}});
    SelectStyle({});
    EXPECT_EQ(SelectedEntry(breakBefore), -1);
    // Having no value to show is different from having no target: the control stays enabled, so an
    // entry can still be picked.
    EXPECT_TRUE(IsEnabled(breakBefore));
}

TEST_F(BreakBeforeTest, AnApplyWhileTheDropDownStandsForItsLastValueAppliesNothing) {
    ScriptedTarget target(app->ApplicationObject(), kBreakBeforeAttributeBoss, kBreakBeforeAttributeBoss, {3});
    Panel().SetTargetOverride(&target);
    Reshow();
    ASSERT_EQ(SelectedEntry(breakBefore), 2);

    // The target's 3 is already shown as entry 2, so this apply has nothing new to carry.
    SendApply(breakBefore, &target);
    EXPECT_TRUE(target.fApplied.empty());

    // Entry 3 stands for value 2, so the recorded 2 shows that the value was sent and not the
    // position.
    Pick(breakBefore, 3);
    ASSERT_EQ(target.fApplied.size(), 1u);
    EXPECT_EQ(target.fApplied[0].attributeClass, kBreakBeforeAttributeBoss);
    EXPECT_EQ(target.fApplied[0].value, 2);
    EXPECT_EQ(target.fApplied[0].applyID, kKeepApplyID);
    Panel().SetTargetOverride(nullptr);
}

// An entry index without a value (none selected, an entry after the six) applies nothing,
// and an attribute value without an entry shows none.
TEST_F(BreakBeforeTest, PositionsAndValuesOutsideTheSixStandForNothing) {
    ScriptedTarget empty(app->ApplicationObject(), kBreakBeforeAttributeBoss, kBreakBeforeAttributeBoss, {});
    Panel().SetTargetOverride(&empty);
    Reshow();
    ASSERT_EQ(SelectedEntry(breakBefore), -1);
    SendApply(breakBefore, &empty);
    EXPECT_TRUE(empty.fApplied.empty());
    // A starting value that must survive: when no entry is selected, GetSelectedValue returns
    // false and leaves its argument alone.
    std::int32_t value = 4;
    EXPECT_FALSE(Observer().GetSelectedValue(value));
    EXPECT_EQ(value, 4);

    InterfacePtr<IStringList> entries(breakBefore);
    // With six entries present, the added one gets index 6, the first position without a value.
    entries->AddString(Text("(Ignore)"), IStringList::kAtEnd, kFalse16, kFalse16);
    Pick(breakBefore, 6);
    EXPECT_TRUE(empty.fApplied.empty());

    InterfacePtr<IDropDownSelection> selection(breakBefore);
    // 7 has no entry. In the second list 2 does have one (entry 3), but the last value, 9, decides
    // and has none.
    for (const std::vector<std::optional<std::int32_t>>& values :
         {std::vector<std::optional<std::int32_t>>{7}, std::vector<std::optional<std::int32_t>>{2, 9}}) {
        // Selects an entry before each show, so that a -1 left over from the previous pass cannot
        // satisfy the check.
        selection->Select(1, kFalse16, kFalse16);
        ScriptedTarget wide(app->ApplicationObject(), kBreakBeforeAttributeBoss, kWideEnumAttributeBoss, values);
        Panel().SetTargetOverride(&wide);
        Reshow();
        EXPECT_EQ(SelectedEntry(breakBefore), -1);
        Panel().SetTargetOverride(nullptr);
    }
}

// A control without the drop-down's selection shows nothing and applies nothing, and says so.
TEST_F(BreakBeforeTest, WithoutADropDownSelectionNothingIsShownOrApplied) {
    const auto widget = NewWidget(kBreakBeforeOnTwoStateBoss);
    auto& observer = ObserverOf<KeepBreakBeforeObserver>(widget.get());
    // The observer is called directly instead of through the panel, because the returned flags are
    // part of what is checked.
    ScriptedTarget target(app->ApplicationObject(), kBreakBeforeAttributeBoss, kBreakBeforeAttributeBoss, {2, 4});
    EXPECT_EQ(observer.UpdateFromTarget(&target), kFalse16);
    EXPECT_EQ(observer.ApplyToTarget(&target), kFalse16);
    EXPECT_TRUE(target.fApplied.empty());
}

TEST_F(BreakBeforeTest, InIgnoreModeTheIgnoreEntryIsOfferedAndChoosingItRemovesTheAttribute) {
    SelectStyle({{kBreakBeforeAttributeBoss, 2}});
    ASSERT_EQ(SelectedEntry(breakBefore), 3);

    // The first apply in ignore mode appends the seventh entry at index 6; the user's entry 1
    // keeps its place and its selection.
    Pick(breakBefore, 1);
    EXPECT_EQ(StyleValue(kBreakBeforeAttributeBoss), 1);
    EXPECT_EQ(EntriesOf(breakBefore).size(), 7u);
    EXPECT_EQ(EntriesOf(breakBefore)[6], "(Ignore)");
    EXPECT_EQ(SelectedEntry(breakBefore), 1);

    // Choosing index 6 removes the attribute from the style, takes the entry off the list again
    // and leaves nothing selected.
    Pick(breakBefore, 6);
    EXPECT_EQ(StyleValue(kBreakBeforeAttributeBoss), std::nullopt);
    EXPECT_EQ(EntriesOf(breakBefore).size(), 6u);
    EXPECT_EQ(SelectedEntry(breakBefore), -1);
}

TEST_F(BreakBeforeTest, FlagsOfTheDropDownCalls) {
    IDtUnknown* recording = AddWidget(kRecordingBreakBeforeBoss);
    InterfacePtr<IStringList> entries(recording);
    for (int entry = 0; entry < 6; ++entry) entries->AddString(Text("entry"), IStringList::kAtEnd, kFalse16, kFalse16);
    InterfacePtr<IControlView> view(recording);
    // The panel is already open when this widget is added, so the widget is attached by hand.
    view->DoAutoAttach();
    CallLog().clear();

    SelectStyle({{kBreakBeforeAttributeBoss, 2}});
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"Select(3,1,1)"}));

    CallLog().clear();
    Pick(recording, 1);
    // The user's pick, then the first apply in ignore mode adds "(Ignore)" and selects the user's entry again.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"Select(1,1,1)", "Select(1,0,0)"}));

    CallLog().clear();
    SelectStyle({});
    // Showing no value goes through Deselect, not through a Select with index -1.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"Deselect(1,0)"}));
}

}  // namespace
}  // namespace observertest
