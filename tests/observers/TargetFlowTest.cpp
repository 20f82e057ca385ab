// Reading the target's values into a control and applying a control's value to the
// target: the walk over the values, the kinds of control, ignore mode, and the registry.
#include <gtest/gtest.h>

#include <functional>

#include "ObserverFixture.h"
#include "ScriptedTarget.h"
#include "TestClasses.h"
#include "observers/keep/KeepBreakBeforeObserver.h"
#include "plugin/CorvalleID.h"
#include "support/CaseName.h"
#include "vx/HostPlugIn.h"

namespace observertest {
namespace {

using Values = std::vector<std::optional<std::int32_t>>;

// Each case scripts what the target returns, value by value, and what must come of it. For {2, 2,
// 3} the control shows 2, the third value makes it mixed, and all three values are asked for.
struct WalkCase {
    const char* name;
    Values values;
    std::optional<std::int32_t> shown;  // none: ShowValue is not called
    bool16 mixed;
    // Fixes where the walk stops, which the shown value alone cannot tell: {1, 2, 3} asks for two
    // values, because the difference at the second already settles that the control is mixed.
    std::int32_t valuesAsked;
};

class TheWalk : public ObserverTest, public testing::WithParamInterface<WalkCase> {};

TEST_P(TheWalk, ShowsTheFirstValueAndWhetherALaterOneDiffers) {
    const WalkCase& c = GetParam();
    IDtUnknown* widget = AddWidget(kProbeTextBoss);
    ScriptedTarget target(app->ApplicationObject(), kKeepWithNextNLinesAttributeBoss, kKeepWithNextNLinesAttributeBoss,
                          c.values);
    // The override has to be in place before OpenPanel, because opening the panel is what makes
    // the observer read its target.
    Panel().SetTargetOverride(&target);
    OpenPanel();

    const auto& shown = ObserverOf<ProbeObserver>(widget).fShown;
    if (c.shown) {
        // However many values the target has, ShowValue is called once, after the walk. The
        // assertion also stops the test before shown[0] is read from an empty vector.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].value, c.shown);
        EXPECT_EQ(shown[0].mixed, c.mixed);
    } else {
        EXPECT_TRUE(shown.empty());
    }
    EXPECT_EQ(target.fGetValueCalls, c.valuesAsked);
    Panel().SetTargetOverride(nullptr);
}

// A null counts neither as the first value nor as a difference. {null, 4} therefore shows 4
// unmixed, and {6, null, 6} is walked to its end and stays unmixed. With nulls alone both are
// asked for, nothing is shown, and the case's mixed field is not looked at.
INSTANTIATE_TEST_SUITE_P(
    Table, TheWalk,
    testing::Values(WalkCase{"AllEqual", {5, 5}, 5, kFalse16, 2}, WalkCase{"ThirdDiffers", {2, 2, 3}, 2, kTrue16, 3},
                    WalkCase{"StopsAtTheFirstDifference", {1, 2, 3}, 1, kTrue16, 2},
                    WalkCase{"FirstIsNull", {std::nullopt, 4}, 4, kFalse16, 2},
                    WalkCase{"NullsAreSkipped", {6, std::nullopt, 6}, 6, kFalse16, 3},
                    WalkCase{"OnlyNulls", {std::nullopt, std::nullopt}, std::nullopt, kFalse16, 2}),
    vxtest::CaseName());

TEST_F(ObserverTest, ATargetWithoutValuesOfTheClassLeavesTheControlEnabledAndCleared) {
    BuildKeepPanel();
    OpenPanel();
    // The paragraph's 2 comes first so that the box has something to lose; on a box that was empty
    // from the start the check for empty text would prove nothing.
    SelectParagraphs({{{kKeepWithNextNLinesAttributeBoss, 2}}});
    SelectStyle({});
    EXPECT_EQ(TextOf(keepWithNext), "");
    EXPECT_TRUE(IsEnabled(keepWithNext));
}

// Each kind of control, cleared: the state it is left in, or false where it has none.
struct ClearCase {
    const char* name;
    ClassID widgetClass;
    // This id, not the widget class, decides how the control is cleared. The text widget runs
    // under three ids in the table and is emptied only under kTextValueIID.
    InterfaceID controlIID;
    std::function<void(IDtUnknown*)> set;
    std::function<std::string(IDtUnknown*)> read;
    bool16 cleared;
    std::string before;
    std::string after;
};

std::string TextState(IDtUnknown* widget) { return TextOf(widget); }
// Joins the text and the number state, because clearing has to change both: "3/0" while the box
// holds 3, "/1" once it is empty.
std::string NumberState(IDtUnknown* widget) {
    InterfacePtr<INumericValue> number(widget);
    return TextOf(widget) + "/" + std::to_string(number->GetNumberState());
}
// The number tells the two kinds of check box apart: both read 1 when turned on, but once cleared
// a two-state box reads 0 and a tri-state box 2.
std::string CheckState(IDtUnknown* widget) { return std::to_string(static_cast<int>(StateOf(widget))); }
std::string ListState(IDtUnknown* widget) {
    InterfacePtr<IListSelection> list(widget);
    return std::to_string(list->GetSelectedIndex());
}
std::string EntryState(IDtUnknown* widget) { return std::to_string(SelectedEntry(widget)); }
// Keeps a control without a list ("none") apart from one whose list is empty ("0").
std::string ObjectsState(IDtUnknown* widget) {
    InterfacePtr<IUIDListValue> control(widget);
    const UIDListCopy list(control->GetList());
    return list ? std::to_string(list->Length()) : "none";
}

// The two flags are invalidate and notify. With notify off, preparing the control does not send
// the observer a change before the test calls it directly.
void SetText(IDtUnknown* widget) {
    InterfacePtr<ITextValue> text(widget);
    text->SetText(Text("3"), kFalse16, kFalse16);
}
void TurnOn(IDtUnknown* widget) {
    InterfacePtr<ICheckBoxState> box(widget);
    box->Select(kFalse16, kFalse16);
}
// The three items come before the selection, so that index 1 lies within the list.
void SelectItem(IDtUnknown* widget) {
    InterfacePtr<IListSelection> list(widget);
    list->SetItemCount(3);
    list->Select(1, kFalse16, kFalse16);
}
// The entries are appended in order, so index 2 is "c", the last one. An entry added later at the
// end gets index 3 and leaves this selection where it is.
void SelectEntry(IDtUnknown* widget) {
    InterfacePtr<IStringList> entries(widget);
    for (const char* entry : {"a", "b", "c"}) entries->AddString(Text(entry), IStringList::kAtEnd, kFalse16, kFalse16);
    InterfacePtr<IDropDownSelection> selection(widget);
    selection->Select(2, kFalse16, kFalse16);
}
void ChooseObjects(IDtUnknown* widget) {
    InterfacePtr<IUIDListValue> control(widget);
    control->SetList(UIDList({5}), kFalse16, kFalse16);
}

class ClearingAControl : public ObserverTest, public testing::WithParamInterface<ClearCase> {};

TEST_P(ClearingAControl, LeavesTheStateOfItsKind) {
    const ClearCase& c = GetParam();
    InterfacePtr<IDtUnknown> widget = NewWidget(c.widgetClass);
    SetupOf(widget.get())->SetControlIID(c.controlIID);
    c.set(widget.get());
    // Proves that the setter took effect. Without it the cases that expect no change, such as
    // ObjectList with "1" before and after, could pass on a control that was never filled.
    ASSERT_EQ(c.read(widget.get()), c.before);

    EXPECT_EQ(ObserverOf<ProbeObserver>(widget.get()).ClearControl(), c.cleared);
    EXPECT_EQ(c.read(widget.get()), c.after);
}

// DropDown and EntryList use the same widget and setter and both end at -1: either interface id
// leads to the selection being dropped while the entries were the same. Root, ObjectList and
// OtherKind return false and must leave the content untouched.
INSTANTIATE_TEST_SUITE_P(
    Table, ClearingAControl,
    testing::Values(
        ClearCase{"Root", kProbeTextBoss, kRootIID, SetText, TextState, kFalse16, "3", "3"},
        ClearCase{"TwoState", kProbeTwoStateBoss, kCheckBoxStateIID, TurnOn, CheckState, kTrue16, "1", "0"},
        ClearCase{"Text", kProbeTextBoss, kTextValueIID, SetText, TextState, kTrue16, "3", ""},
        ClearCase{"Numeric", kProbeNumericBoss, kTextValueIID, SetText, NumberState, kTrue16, "3/0", "/1"},
        ClearCase{"List", kProbeListBoss, kListSelectionIID, SelectItem, ListState, kTrue16, "1", "-1"},
        ClearCase{"TriState", kProbeCheckBoxBoss, kTriStateIID, TurnOn, CheckState, kTrue16, "1", "2"},
        ClearCase{"DropDown", kProbeDropDownBoss, kDropDownSelectionIID, SelectEntry, EntryState, kTrue16, "2", "-1"},
        ClearCase{"EntryList", kProbeDropDownBoss, kStringListIID, SelectEntry, EntryState, kTrue16, "2", "-1"},
        ClearCase{"ObjectList", kProbeUIDListBoss, kUIDListValueIID, ChooseObjects, ObjectsState, kFalse16, "1", "1"},
        ClearCase{"OtherKind", kProbeTextBoss, kEditBoxDataIID, SetText, TextState, kFalse16, "3", "3"}),
    vxtest::CaseName());

// In ignore mode an unset control removes the attribute; a set one applies.
struct UnsetCase {
    const char* name;
    ClassID widgetClass;
    InterfaceID controlIID;
    std::function<void(IDtUnknown*)> set;  // null: the control as created
    // True expects one removal and no apply, false one apply and no removal; the two never go
    // together.
    bool unset;
};

void ClearText(IDtUnknown* widget) {
    InterfacePtr<ITextValue> text(widget);
    text->SetText(DtString(), kFalse16, kFalse16);
}
// Off is a value of its own and does not count as unset, so both kinds of box apply it. Only the
// mixed state of a tri-state box removes the attribute.
void TurnOff(IDtUnknown* widget) {
    InterfacePtr<ICheckBoxState> box(widget);
    box->Deselect(kFalse16, kFalse16);
}
void MakeMixed(IDtUnknown* widget) {
    InterfacePtr<ITriState> box(widget);
    box->SetMixed(kFalse16, kFalse16);
}
// Fills the list but selects nothing, so the control is unset through its selection and not
// through a lack of entries.
void AddEntries(IDtUnknown* widget) {
    InterfacePtr<IStringList> entries(widget);
    for (const char* entry : {"a", "b", "c"}) entries->AddString(Text(entry), IStringList::kAtEnd, kFalse16, kFalse16);
}
// Sets a list of length zero. NoObjectList leaves the control as created instead, and both count
// as unset.
void NoObjects(IDtUnknown* widget) {
    InterfacePtr<IUIDListValue> control(widget);
    control->SetList(UIDList(), kFalse16, kFalse16);
}

class IgnoreMode : public ObserverTest, public testing::WithParamInterface<UnsetCase> {};

TEST_P(IgnoreMode, RemovesTheAttributeExactlyWhenTheControlIsUnset) {
    const UnsetCase& c = GetParam();
    InterfacePtr<IDtUnknown> widget = NewWidget(c.widgetClass);
    auto setup = SetupOf(widget.get());
    setup->SetControlIID(c.controlIID);
    // Ignoring is allowed on both sides, here in the observer's setup and below on each target.
    setup->SetIgnoreAllowed(kTrue16);
    if (c.set) c.set(widget.get());
    auto& observer = ObserverOf<ProbeObserver>(widget.get());
    // Gives the probe a value to write; with fWrite empty WriteControlValue returns false and the
    // set controls would have nothing to apply.
    observer.fWrite = 3;
    ScriptedTarget target(app->ApplicationObject(), kKeepWithNextNLinesAttributeBoss, kKeepWithNextNLinesAttributeBoss,
                          {2});
    target.fAllowsIgnore = kTrue16;

    EXPECT_EQ(observer.RemoveIfUnset(&target), ToBool16(c.unset));
    EXPECT_EQ(target.fRemoved.size(), c.unset ? 1u : 0u);

    // A second target starts with empty records, so the removal made by the direct RemoveIfUnset
    // call above is not counted again. ApplyToTarget succeeds either way, by removing or by
    // applying.
    ScriptedTarget applied(app->ApplicationObject(), kKeepWithNextNLinesAttributeBoss, kKeepWithNextNLinesAttributeBoss,
                           {2});
    applied.fAllowsIgnore = kTrue16;
    EXPECT_TRUE(observer.ApplyToTarget(&applied));
    EXPECT_EQ(applied.fRemoved.size(), c.unset ? 1u : 0u);
    EXPECT_EQ(applied.fApplied.size(), c.unset ? 0u : 1u);
}

// Root is the odd case: its text is emptied, yet it applies, because under the root id the text is
// not consulted and the control has no unset state.
INSTANTIATE_TEST_SUITE_P(
    Table, IgnoreMode,
    testing::Values(UnsetCase{"EmptyText", kProbeTextBoss, kTextValueIID, ClearText, true},
                    UnsetCase{"Text", kProbeTextBoss, kTextValueIID, SetText, false},
                    UnsetCase{"EmptyNumber", kProbeNumericBoss, kTextValueIID, nullptr, true},
                    UnsetCase{"TwoStateOff", kProbeTwoStateBoss, kCheckBoxStateIID, TurnOff, false},
                    UnsetCase{"TwoStateOn", kProbeTwoStateBoss, kCheckBoxStateIID, TurnOn, false},
                    UnsetCase{"TriStateMixed", kProbeCheckBoxBoss, kTriStateIID, MakeMixed, true},
                    UnsetCase{"TriStateOff", kProbeCheckBoxBoss, kTriStateIID, TurnOff, false},
                    UnsetCase{"NoItem", kProbeListBoss, kListSelectionIID, nullptr, true},
                    UnsetCase{"Item", kProbeListBoss, kListSelectionIID, SelectItem, false},
                    UnsetCase{"NoEntry", kProbeDropDownBoss, kDropDownSelectionIID, AddEntries, true},
                    UnsetCase{"Entry", kProbeDropDownBoss, kDropDownSelectionIID, SelectEntry, false},
                    UnsetCase{"NoEntryInTheList", kProbeDropDownBoss, kStringListIID, AddEntries, true},
                    UnsetCase{"NoObjectList", kProbeUIDListBoss, kUIDListValueIID, nullptr, true},
                    UnsetCase{"EmptyObjectList", kProbeUIDListBoss, kUIDListValueIID, NoObjects, true},
                    UnsetCase{"Objects", kProbeUIDListBoss, kUIDListValueIID, ChooseObjects, false},
                    UnsetCase{"Root", kProbeTextBoss, kRootIID, ClearText, false}),
    vxtest::CaseName());

TEST_F(ObserverTest, AnUnsetControlWhoseAttributeIsAbsentRemovesNothingAndSucceeds) {
    InterfacePtr<IDtUnknown> widget = NewWidget(kProbeTextBoss);
    auto setup = SetupOf(widget.get());
    setup->SetControlIID(kTextValueIID);
    setup->SetIgnoreAllowed(kTrue16);
    ScriptedTarget target(app->ApplicationObject(), kKeepWithNextNLinesAttributeBoss, kKeepWithNextNLinesAttributeBoss,
                          {});
    // Success here means that nothing was left to do: the box is empty and the target holds no
    // value to remove. The probe's fWrite is empty too, so it has no value to apply.
    EXPECT_TRUE(ObserverOf<ProbeObserver>(widget.get()).ApplyToTarget(&target));
    EXPECT_TRUE(target.fRemoved.empty());
    EXPECT_TRUE(target.fApplied.empty());
}

TEST_F(ObserverTest, InIgnoreModeAnEmptyBoxRemovesTheStylesAttribute) {
    BuildKeepPanel();
    OpenPanel();
    // Selecting a style brings in ignore mode, selecting a paragraph ends it. The same edit,
    // emptying a box that holds 3, thus removes the attribute here and leaves the paragraph's 3 in
    // place below.
    SelectStyle({{kKeepWithNextNLinesAttributeBoss, 3}});
    ASSERT_EQ(TextOf(keepWithNext), "3");

    Type(keepWithNext, "");
    EXPECT_EQ(StyleValue(kKeepWithNextNLinesAttributeBoss), std::nullopt);

    // Outside ignore mode an empty numeric box reads no number: nothing is applied.
    SelectParagraphs({{{kKeepWithNextNLinesAttributeBoss, 3}}});
    Type(keepWithNext, "");
    EXPECT_EQ(ParagraphValue(0, kKeepWithNextNLinesAttributeBoss), 3);
}

// The dropped-down "(Ignore)" entry: offered at the end by the first apply in ignore mode
// (the user's entry stays selected), removed again when it is chosen.
TEST_F(ObserverTest, TheIgnoreEntryOfAnEntryListControl) {
    InterfacePtr<IDtUnknown> widget = NewWidget(kProbeDropDownBoss);
    auto setup = SetupOf(widget.get());
    setup->SetControlIID(kStringListIID);
    setup->SetIgnoreAllowed(kTrue16);
    SelectEntry(widget.get());
    auto& observer = ObserverOf<ProbeObserver>(widget.get());
    ScriptedTarget target(app->ApplicationObject(), kKeepWithNextNLinesAttributeBoss, kKeepWithNextNLinesAttributeBoss,
                          {2});

    // The first call returns false because "c" is selected, but it has a side effect: the list
    // grows from three entries to four. The second call finds the entry there and adds no other.
    EXPECT_FALSE(observer.RemoveIfUnset(&target));
    EXPECT_EQ(EntriesOf(widget.get()), (std::vector<std::string>{"a", "b", "c", "(Ignore)"}));
    EXPECT_EQ(SelectedEntry(widget.get()), 2);
    EXPECT_FALSE(observer.RemoveIfUnset(&target));
    EXPECT_EQ(EntriesOf(widget.get()).size(), 4u);

    InterfacePtr<IDropDownSelection> selection(widget.get());
    // Index 3 is the added entry, behind "a", "b" and "c" at 0 to 2. Choosing it makes the control
    // count as unset.
    selection->Select(3, kFalse16, kFalse16);
    EXPECT_TRUE(observer.RemoveIfUnset(&target));
    EXPECT_EQ(target.fRemoved, std::vector<ClassID>{kKeepWithNextNLinesAttributeBoss});
    EXPECT_EQ(EntriesOf(widget.get()), (std::vector<std::string>{"a", "b", "c"}));
}

// Without the application object (before Vellix hands it over, after it takes it back) no
// attribute can be created: the plug-in applies nothing.
TEST_F(ObserverTest, WithoutTheApplicationObjectNothingIsCreatedOrApplied) {
    BuildKeepPanel();
    OpenPanel();
    SelectParagraphs({{{kKeepWithNextNLinesAttributeBoss, 1}, {kBreakBeforeAttributeBoss, 0}}});
    // Relies on load order: the plug-in under test is the second in the host's list.
    HostPlugIn* corvalle = app->PlugIns().PlugIns()[1]->plugIn;
    corvalle->ClearApplication();

    // These edits go through the panel, where a failed apply shows only in the document: the
    // paragraph keeps 1 and 0.
    Type(keepWithNext, "3");
    Pick(breakBefore, 2);
    EXPECT_EQ(ParagraphValue(0, kKeepWithNextNLinesAttributeBoss), 1);
    EXPECT_EQ(ParagraphValue(0, kBreakBeforeAttributeBoss), 0);

    ScriptedTarget target(app->ApplicationObject(), kBreakBeforeAttributeBoss, kBreakBeforeAttributeBoss, {0});
    InterfacePtr<IDropDownSelection> selection(breakBefore);
    // Notify is off, so the selection alone applies nothing and the direct call below is the first
    // to act on it. Entry index 3 yields the value 2 that BreakBefore returns.
    selection->Select(3, kFalse16, kFalse16);
    auto& dropDown = ObserverOf<KeepBreakBeforeObserver>(breakBefore);
    EXPECT_FALSE(dropDown.ApplyToTarget(&target));
    // The picked value is taken before the creation fails.
    EXPECT_EQ(dropDown.BreakBefore(), 2);
    EXPECT_FALSE(ObserverOf<AttributeObserver>(keepWithNext).ApplyToTarget(&target));
    EXPECT_TRUE(target.fApplied.empty());

    // Handing the object back is enough for the same open panel to apply again, which shows that
    // nothing else had blocked the edits.
    corvalle->SetApplication(app->ApplicationObject());
    Type(keepWithNext, "4");
    EXPECT_EQ(ParagraphValue(0, kKeepWithNextNLinesAttributeBoss), 4);
}

}  // namespace
}  // namespace observertest
