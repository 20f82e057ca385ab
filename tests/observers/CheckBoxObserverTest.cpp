// The check box observers: what a box shows for a value or a mixed selection and when it is
// written, the mixed state a user reaches in ignore mode, and what a box writes.
#include <gtest/gtest.h>

#include "ObserverFixture.h"
#include "ScriptedTarget.h"
#include "TestClasses.h"
#include "observers/base/TriStateCheckBoxAttributeObserver.h"
#include "observers/keep/KeepTogetherObserver.h"
#include "plugin/CorvalleID.h"
#include "support/CaseName.h"
#include "vx/text/AttributeValues.h"

namespace observertest {
namespace {

using State = ITriState::State;

// Checks the two-state and tri-state check box observers at three levels. Widgets outside the
// panel are driven directly through ShowValue, ClearControl and WriteControlValue; widgets in an
// open panel are clicked, with the result read back from the paragraph or style; and a
// ScriptedTarget counts what was applied or removed. The setup's force-show flag links one show to
// the next: clearing a box for a mixed selection can set it, and the next real value is then
// written even if the box already looks right.
struct ShowStep {
    std::optional<bool16> value;  // none: the mixed state
    bool16 written;
    State state;
    bool16 forceShow;
    bool clearForceShowFirst = false;
};

struct ShowCase {
    const char* name;
    ClassID widgetClass;
    std::vector<ShowStep> steps;
};

// The steps of a case run on one widget and each starts from the state the previous one left, so
// their order in the table matters.
class ShowingValues : public ObserverTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(ShowingValues, WritesTheBoxOnlyWhenItMustChangeOrIsForcedTo) {
    const ShowCase& c = GetParam();
    InterfacePtr<IDtUnknown> widget = NewWidget(c.widgetClass);
    auto setup = SetupOf(widget.get());
    // Going through the base class lets the same test run against both kinds of observer.
    auto& observer = ObserverOf<AttributeObserver>(widget.get());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const ShowStep& step = c.steps[i];
        // With the flag cleared by hand, the step can be written only because the box's state
        // differs from the value.
        if (step.clearForceShowFirst) setup->SetForceShow(kFalse16);
        // A mixed step still has to pass an attribute. It carries true, so a box that ended up on
        // would show that the mixed argument was ignored.
        InterfacePtr<IDtUnknown> value =
            NewAttribute(kKeepTogetherAttributeBoss, kBoolAttrValueIID, step.value.value_or(kTrue16));
        EXPECT_EQ(observer.ShowValue(value.get(), ToBool16(!step.value)), step.written) << "step " << i;
        EXPECT_EQ(StateOf(widget.get()), step.state) << "step " << i;
        EXPECT_EQ(setup->GetForceShow(), step.forceShow) << "step " << i;
    }
}

// In the two-state case a mixed selection turns the box from on to off and sets the force flag,
// because off now stands for "mixed". The next false is therefore written although the box is
// already off, and the flag is reset. A second mixed show finds the box off, changes nothing and
// leaves the flag clear, so the false after it is not written. A tri-state box can show the mixed
// state itself; its last step clears the flag and is still written, since mixed differs from off.
INSTANTIATE_TEST_SUITE_P(Table, ShowingValues,
                         testing::Values(ShowCase{"TwoState",
                                                  kCheckBoxOnCheckBoxBoss,
                                                  {{kTrue16, kTrue16, State::kOn, kFalse16},
                                                   {kTrue16, kFalse16, State::kOn, kFalse16},
                                                   {std::nullopt, kFalse16, State::kOff, kTrue16},
                                                   {kFalse16, kTrue16, State::kOff, kFalse16},
                                                   {std::nullopt, kFalse16, State::kOff, kFalse16},
                                                   {kFalse16, kFalse16, State::kOff, kFalse16}}},
                                         ShowCase{"TriState",
                                                  kTriStateOnCheckBoxBoss,
                                                  {{kTrue16, kTrue16, State::kOn, kFalse16},
                                                   {kTrue16, kFalse16, State::kOn, kFalse16},
                                                   {std::nullopt, kFalse16, State::kMixed, kTrue16},
                                                   {kTrue16, kTrue16, State::kOn, kFalse16},
                                                   {std::nullopt, kFalse16, State::kMixed, kTrue16},
                                                   {kFalse16, kTrue16, State::kOff, kFalse16, true}}},
                                         ShowCase{"TriStateObserverOnATwoStateBox",
                                                  kTriStateOnTwoStateBoss,
                                                  {{kTrue16, kTrue16, State::kOn, kFalse16},
                                                   {std::nullopt, kFalse16, State::kOff, kTrue16},
                                                   {kFalse16, kTrue16, State::kOff, kFalse16}}}),
                         vxtest::CaseName());

struct ClickCase {
    const char* name;
    bool style;  // a paragraph style allows ignore mode; paragraphs do not
    bool16 keepTogether;
    State finalState;
    std::optional<std::int32_t> finalValue;
};

// Both clicks go through the full panel, from the box to the selected text. Checks are made after
// the second click, so the state between the clicks is not covered.
class TwoClicks : public ObserverTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(TwoClicks, ReachTheMixedStateOnlyInIgnoreModeFromOnToOff) {
    const ClickCase& c = GetParam();
    BuildKeepPanel();
    OpenPanel();
    const Settings settings = {{kKeepTogetherAttributeBoss, c.keepTogether}};
    if (c.style) {
        SelectStyle(settings);
    } else {
        SelectParagraphs({settings});
    }

    Click(keepTogether);
    Click(keepTogether);

    EXPECT_EQ(StateOf(keepTogether), c.finalState);
    // No value means the attribute was removed from the style. A paragraph outside ignore mode
    // ends with an explicit false instead.
    EXPECT_EQ(c.style ? StyleValue(kKeepTogetherAttributeBoss) : ParagraphValue(0, kKeepTogetherAttributeBoss),
              c.finalValue);
}

INSTANTIATE_TEST_SUITE_P(Table, TwoClicks,
                         testing::Values(ClickCase{"IgnoreModeOnThenOff", true, kFalse16, State::kMixed, std::nullopt},
                                         ClickCase{"IgnoreModeOffThenOn", true, kTrue16, State::kOn, kTrue16},
                                         ClickCase{"OnThenOff", false, kFalse16, State::kOff, kFalse16},
                                         ClickCase{"OffThenOn", false, kTrue16, State::kOn, kTrue16}),
                         vxtest::CaseName());

struct WidgetKindCase {
    const char* name;
    ClassID widgetClass;
    State finalState;
    // Zero where the observer is expected to have recorded no state change.
    MessageID lastStateChange;
    std::size_t removed;
};

class IgnoreModeOnAWidget : public ObserverTest, public testing::WithParamInterface<WidgetKindCase> {};

// Without kTriStateIID the tri-state observer behaves as the two-state one.
TEST_P(IgnoreModeOnAWidget, MixesOnlyATriStateBox) {
    const WidgetKindCase& c = GetParam();
    IDtUnknown* widget = AddWidget(c.widgetClass);
    ScriptedTarget target(app->ApplicationObject(), kKeepTogetherAttributeBoss, kKeepTogetherAttributeBoss, {0});
    // Permission to ignore is set on the target before the panel opens on it.
    target.fAllowsIgnore = kTrue16;
    Panel().SetTargetOverride(&target);
    OpenPanel();
    InterfacePtr<ICheckBoxState> box(widget);

    // Both flags are on, so these direct calls reach the observer as edits: first on, then off.
    box->Select(kTrue16, kTrue16);
    box->Deselect(kTrue16, kTrue16);

    EXPECT_EQ(StateOf(widget), c.finalState);
    EXPECT_EQ(ObserverOf<TriStateCheckBoxAttributeObserver>(widget).LastStateChange(), c.lastStateChange);
    EXPECT_EQ(target.fRemoved.size(), c.removed);
    // Each of the two edits ends as an apply or a removal. The tri-state box gives one of each;
    // the two-state box gives two applies and no removal.
    EXPECT_EQ(target.fApplied.size(), 2 - c.removed);
    Panel().SetTargetOverride(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, IgnoreModeOnAWidget,
                         testing::Values(WidgetKindCase{"TriState", kTriStateOnCheckBoxBoss, State::kMixed,
                                                        kControlTurnedOffMsg, 1},
                                         WidgetKindCase{"TwoState", kTriStateOnTwoStateBoss, State::kOff, 0, 0}),
                         vxtest::CaseName());

// The suite is the shared fixture itself, so this test's name must stay unique among the tests
// that other files add to ObserverTest.
TEST_F(ObserverTest, TurningTheKeepTogetherBoxMixedUsesBothFlagsAndBlocksItsOwnNotification) {
    IDtUnknown* widget = AddWidget(kRecordingKeepTogetherBoss);
    SelectStyle({{kKeepTogetherAttributeBoss, kFalse16}});
    OpenPanel();
    InterfacePtr<ISubject> subject(widget);
    MessageRecorder notifications(*subject, kTriStateIID);
    // The first click turns the box on. Its calls and messages are cleared away so that what
    // follows belongs to the second click, the step from on to off.
    Click(widget);
    CallLog().clear();
    notifications.Clear();

    Click(widget);

    // The mixed state while the box's changes are blocked, then the panel's show of the
    // removed attribute clears the box.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"SetMixed(1,1)", "Deselect(1,1)", "SetMixed(1,1)"}));
    // The show runs inside the click's own notification, so its changes arrive before the
    // click's; the blocked change is not among them.
    EXPECT_EQ(notifications.Changes(),
              (std::vector<MessageID>{kControlTurnedOffMsg, kControlValueChangedMsg, kControlTurnedOffMsg}));
    // Both guards must be released by now: a busy count above zero or changes left blocked would
    // outlast the click.
    EXPECT_EQ(ObserverOf<KeepTogetherObserver>(widget).BusyCount(), 0u);
    EXPECT_FALSE(subject->GetChangesBlocked());
}

struct ClearTriStateCase {
    const char* name;
    bool mixed;
    std::vector<std::string> calls;
};

class ClearingATriStateBox : public ObserverTest, public testing::WithParamInterface<ClearTriStateCase> {};

// Runs ClearControl alone, without a panel. Its calls on a mixed box, Deselect and then SetMixed,
// are the same pair that ends the log of the click test above.
TEST_P(ClearingATriStateBox, TurnsAMixedBoxOffBeforeMixingItAgain) {
    const ClearTriStateCase& c = GetParam();
    InterfacePtr<IDtUnknown> widget = NewWidget(kRecordingKeepTogetherBoss);
    InterfacePtr<ITriState> box(widget.get());
    // Mixed beforehand with both flags off, and the log is cleared afterwards so this call is not
    // counted.
    if (c.mixed) box->SetMixed(kFalse16, kFalse16);
    CallLog().clear();

    EXPECT_TRUE(ObserverOf<AttributeObserver>(widget.get()).ClearControl());
    EXPECT_EQ(CallLog(), c.calls);
    // Both rows end mixed, so the call log is what tells the two paths apart.
    EXPECT_EQ(box->GetState(), State::kMixed);
}

INSTANTIATE_TEST_SUITE_P(Table, ClearingATriStateBox,
                         testing::Values(ClearTriStateCase{"Mixed", true, {"Deselect(1,1)", "SetMixed(1,1)"}},
                                         ClearTriStateCase{"Off", false, {"SetMixed(1,1)"}}),
                         vxtest::CaseName());

class WritingTheBox : public ObserverTest, public testing::WithParamInterface<bool16> {};

// No range is set on the setup, so both 1 and 0 have to pass the default one.
TEST_P(WritingTheBox, WritesOnAndOffWithTheDefaultRange) {
    InterfacePtr<IDtUnknown> widget = NewWidget(kCheckBoxOnCheckBoxBoss);
    InterfacePtr<ICheckBoxState> box(widget.get());
    if (GetParam()) box->Select(kFalse16, kFalse16);
    // The attribute starts as the opposite of the box, so each row proves a real write: with the
    // box on it goes from false to true.
    InterfacePtr<IDtUnknown> value = NewAttribute(kKeepTogetherAttributeBoss, kBoolAttrValueIID, !GetParam());

    EXPECT_TRUE(ObserverOf<AttributeObserver>(widget.get()).WriteControlValue(value.get()));
    EXPECT_EQ(vx::ReadAttributeValue(value.get()), GetParam());
}

// The parameter is a bare bool16 with no name member, so the row names are made here.
INSTANTIATE_TEST_SUITE_P(OnAndOff, WritingTheBox, testing::Values(kTrue16, kFalse16),
                         [](const testing::TestParamInfo<bool16>& row) { return row.param ? "On" : "Off"; });

}  // namespace
}  // namespace observertest
