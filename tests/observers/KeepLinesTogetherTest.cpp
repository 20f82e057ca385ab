// The five keep-lines-together controls on the panel: what they show for a selection, how
// the private messages enable the dependent controls, and what each applies.
#include <gtest/gtest.h>

#include "ObserverFixture.h"
#include "ScriptedTarget.h"
#include "observers/keep/KeepFirstNLinesObserver.h"
#include "observers/keep/KeepTogetherObserver.h"
#include "plugin/CorvalleID.h"
#include "support/CaseName.h"
#include "vx/ids/VellixIDs.h"

namespace observertest {
namespace {

using State = ITriState::State;

// Base for the tests here. The panel is filled before it is opened, because OpenPanel attaches the
// observers once, through the root view.
class KeepLinesTogetherTest : public ObserverTest {
protected:
    void SetUp() override {
        // Runs first, as it creates the root that BuildKeepPanel adds its widgets to and the
        // document that later selections come from.
        ObserverTest::SetUp();
        BuildKeepPanel();
        OpenPanel();
    }
};

// One row: two attribute values that go in, then what the controls must show. The button states
// follow keepAllLines alone, while radiosEnabled follows keepTogether alone. boxesEnabled needs
// both conditions: keep together true and keep all lines false.
struct SeenCase {
    const char* name;
    bool16 keepTogether;
    bool16 keepAllLines;
    State checkBox;
    bool radiosEnabled;
    State allLinesButton;
    State fromToButton;
    bool boxesEnabled;
};

class WhatTheUserSees : public KeepLinesTogetherTest, public testing::WithParamInterface<SeenCase> {};

TEST_P(WhatTheUserSees, ForParagraphsThatShareTheirSettings) {
    const SeenCase& c = GetParam();
    // The two line counts differ, so a box that read the other box's attribute would show the
    // wrong number.
    const Settings settings = {{kKeepTogetherAttributeBoss, c.keepTogether},
                               {kKeepAllLinesAttributeBoss, c.keepAllLines},
                               {kKeepFirstNLinesAttributeBoss, 3},
                               {kKeepLastNLinesAttributeBoss, 4}};
    // Two equal paragraphs give each control more than one value to compare, and agreement must
    // show as on or off, not as mixed.
    SelectParagraphs({settings, settings});

    EXPECT_EQ(StateOf(keepTogether), c.checkBox);
    // Enabled in every row: the other controls depend on this check box, and it must stay usable
    // to turn them on again.
    EXPECT_TRUE(IsEnabled(keepTogether));
    EXPECT_EQ(IsEnabled(allLines), c.radiosEnabled);
    EXPECT_EQ(IsEnabled(fromTo), c.radiosEnabled);
    // Disabled buttons and boxes still show the selection.
    EXPECT_EQ(StateOf(allLines), c.allLinesButton);
    EXPECT_EQ(StateOf(fromTo), c.fromToButton);
    EXPECT_EQ(IsEnabled(firstLines), c.boxesEnabled);
    EXPECT_EQ(IsEnabled(lastLines), c.boxesEnabled);
    EXPECT_EQ(TextOf(firstLines), "3");
    EXPECT_EQ(TextOf(lastLines), "4");
}

// All four combinations of the two flags. Only the last, together and not all lines, enables the
// boxes.
INSTANTIATE_TEST_SUITE_P(
    Table, WhatTheUserSees,
    testing::Values(
        SeenCase{"NotTogetherAllLines", kFalse16, kTrue16, State::kOff, false, State::kOn, State::kOff, false},
        SeenCase{"NotTogetherStartEnd", kFalse16, kFalse16, State::kOff, false, State::kOff, State::kOn, false},
        SeenCase{"TogetherAllLines", kTrue16, kTrue16, State::kOn, true, State::kOn, State::kOff, false},
        SeenCase{"TogetherStartEnd", kTrue16, kFalse16, State::kOn, true, State::kOff, State::kOn, true}),
    vxtest::CaseName());

TEST_F(KeepLinesTogetherTest, ChoosingAllLinesAppliesTrueAndTheNextUpdateDisablesTheBoxes) {
    SelectParagraphs({{{kKeepTogetherAttributeBoss, kTrue16}, {kKeepAllLinesAttributeBoss, kFalse16}}});
    // The starting point matters: with boxes that were disabled from the start, the checks after
    // the click would pass without proving anything.
    ASSERT_TRUE(IsEnabled(firstLines));

    Click(allLines);

    EXPECT_EQ(ParagraphValue(0, kKeepAllLinesAttributeBoss), kTrue16);
    // The test asks for no new show here, so the buttons and boxes can only have changed as a
    // result of the click itself.
    EXPECT_EQ(StateOf(allLines), State::kOn);
    EXPECT_EQ(StateOf(fromTo), State::kOff);
    EXPECT_FALSE(IsEnabled(firstLines));
    EXPECT_FALSE(IsEnabled(lastLines));
}

// keepAllLines is the value before the click and also decides which button starts on.
// keepAllLinesAfter equals it where the click must apply nothing.
struct ButtonCase {
    const char* name;
    bool16 keepAllLines;
    bool clickStartEnd;  // else "All Lines"
    bool16 keepAllLinesAfter;
};

class ClickingAButton : public KeepLinesTogetherTest, public testing::WithParamInterface<ButtonCase> {};

// Of the two buttons only the one that is on writes: "All Lines" true, "At Start/End"
// false. Clicking "All Lines" off applies nothing, and the next update shows it on again.
TEST_P(ClickingAButton, AppliesOnlyWhatTheButtonThatIsOnStandsFor) {
    const ButtonCase& c = GetParam();
    SelectParagraphs({{{kKeepTogetherAttributeBoss, kTrue16}, {kKeepAllLinesAttributeBoss, c.keepAllLines}}});

    Click(c.clickStartEnd ? fromTo : allLines);

    // The attribute is checked as well as the buttons, since a button could look right while the
    // paragraph kept its old value.
    EXPECT_EQ(ParagraphValue(0, kKeepAllLinesAttributeBoss), c.keepAllLinesAfter);
    EXPECT_EQ(StateOf(allLines), c.keepAllLinesAfter ? State::kOn : State::kOff);
    EXPECT_EQ(StateOf(fromTo), c.keepAllLinesAfter ? State::kOff : State::kOn);
}

// In AllLinesOff the value starts true, so "All Lines" is already on and the click turns it off.
// No write follows, and the value stays true.
INSTANTIATE_TEST_SUITE_P(Table, ClickingAButton,
                         testing::Values(ButtonCase{"StartEndOn", kTrue16, true, kFalse16},
                                         ButtonCase{"AllLinesOn", kFalse16, false, kTrue16},
                                         ButtonCase{"AllLinesOff", kTrue16, false, kTrue16}),
                         vxtest::CaseName());

TEST_F(KeepLinesTogetherTest, AButtonThatIsOffAppliesNothing) {
    SelectParagraphs({{{kKeepTogetherAttributeBoss, kTrue16}, {kKeepAllLinesAttributeBoss, kTrue16}}});
    // Stands in for the selection so that each apply is recorded. It starts with no values,
    // because only what the buttons send to it counts.
    ScriptedTarget target(app->ApplicationObject(), kKeepAllLinesAttributeBoss, kKeepAllLinesAttributeBoss, {});
    ASSERT_EQ(StateOf(fromTo), State::kOff);
    // Sends the apply message without a click, so the button keeps the off state asserted above
    // while it is asked to apply.
    SendApply(fromTo, &target);
    EXPECT_TRUE(target.fApplied.empty());

    // The same message to the button that is on is recorded, which proves that the empty list
    // above was not caused by a target that never records.
    SendApply(allLines, &target);
    ASSERT_EQ(target.fApplied.size(), 1u);
    EXPECT_EQ(target.fApplied[0].value, kTrue16);
    EXPECT_EQ(target.fApplied[0].applyID, kKeepApplyID);
}

struct DifferingCase {
    const char* name;
    bool16 firstKeepAllLines;
    bool16 secondKeepAllLines;
};

class DifferingKeepAllLines : public KeepLinesTogetherTest, public testing::WithParamInterface<DifferingCase> {};

// Both paragraphs keep together, so the buttons stay enabled, and only the disagreement over all
// lines holds the boxes back.
TEST_P(DifferingKeepAllLines, ShowsBothButtonsMixedAndLeavesTheBoxesDisabled) {
    const DifferingCase& c = GetParam();
    SelectParagraphs({{{kKeepTogetherAttributeBoss, kTrue16}, {kKeepAllLinesAttributeBoss, c.firstKeepAllLines}},
                      {{kKeepTogetherAttributeBoss, kTrue16}, {kKeepAllLinesAttributeBoss, c.secondKeepAllLines}}});

    EXPECT_EQ(StateOf(allLines), State::kMixed);
    EXPECT_EQ(StateOf(fromTo), State::kMixed);
    EXPECT_TRUE(IsEnabled(allLines));
    EXPECT_FALSE(IsEnabled(firstLines));
    EXPECT_FALSE(IsEnabled(lastLines));
}

// Both orders are needed. In StartEndFirst the first paragraph alone would call for enabled boxes,
// so a control that looked only at the first value would fail there.
INSTANTIATE_TEST_SUITE_P(Table, DifferingKeepAllLines,
                         testing::Values(DifferingCase{"AllLinesFirst", kTrue16, kFalse16},
                                         DifferingCase{"StartEndFirst", kFalse16, kTrue16}),
                         vxtest::CaseName());

TEST_F(KeepLinesTogetherTest, PrivateMessagesCarryTheFirstValueAlsoForAMixedSelection) {
    // Attached before the selection so that it hears that selection's messages. The last argument
    // makes it copy each flag during the broadcast.
    MessageRecorder recorder(PanelSubject(), kCorvallePrefix, true);
    SelectParagraphs({{{kKeepTogetherAttributeBoss, kFalse16}, {kKeepAllLinesAttributeBoss, kFalse16}},
                      {{kKeepTogetherAttributeBoss, kTrue16}, {kKeepAllLinesAttributeBoss, kTrue16}}});

    // An assertion that stops the test, because the next lines index the first two messages.
    ASSERT_EQ(recorder.Changes(), (std::vector<MessageID>{kStartEndModeMsg, kKeepTogetherStateMsg}));
    EXPECT_EQ(recorder.Messages()[0].flag, kTrue16);   // keep all lines false: start/end mode
    EXPECT_EQ(recorder.Messages()[1].flag, kFalse16);  // the first paragraph does not keep together
    // The box compares both paragraphs and shows mixed, yet the buttons are disabled, since the
    // message carried the first paragraph's false.
    EXPECT_EQ(StateOf(keepTogether), State::kMixed);
    EXPECT_FALSE(IsEnabled(allLines));
    EXPECT_FALSE(IsEnabled(fromTo));
}

TEST_F(KeepLinesTogetherTest, WithoutATargetEveryControlIsClearedAndDisabledAndNoPrivateMessageIsSent) {
    SelectParagraphs({{{kKeepTogetherAttributeBoss, kTrue16}, {kKeepAllLinesAttributeBoss, kFalse16}}});
    // Created after the selection, so the messages which that selection caused are not counted.
    MessageRecorder recorder(PanelSubject(), kCorvallePrefix);

    document->SelectNothing();

    EXPECT_TRUE(recorder.Messages().empty());
    for (IDtUnknown* button : {keepTogether, allLines, fromTo}) {
        // A cleared three-state control shows mixed, not off, as off would claim a value.
        EXPECT_EQ(StateOf(button), State::kMixed);
        EXPECT_FALSE(IsEnabled(button));
    }
    for (IDtUnknown* box : {firstLines, lastLines, keepWithNext}) {
        EXPECT_EQ(TextOf(box), "");
        EXPECT_FALSE(IsEnabled(box));
    }
    EXPECT_EQ(SelectedEntry(breakBefore), -1);
    EXPECT_FALSE(IsEnabled(breakBefore));
}

TEST_F(KeepLinesTogetherTest, TheCheckBoxIgnoresEveryPrivateMessage) {
    SelectParagraphs({{{kKeepTogetherAttributeBoss, kTrue16}, {kKeepAllLinesAttributeBoss, kFalse16}}});
    // Both messages pass a pointer to this one flag, which says the opposite of what the selected
    // paragraph holds.
    bool16 off = kFalse16;
    PanelSubject().Broadcast(kKeepTogetherStateMsg, kCorvallePrefix, &off);
    PanelSubject().Broadcast(kStartEndModeMsg, kCorvallePrefix, &off);

    EXPECT_TRUE(IsEnabled(keepTogether));
    EXPECT_EQ(StateOf(keepTogether), State::kOn);
    EXPECT_FALSE(IsEnabled(allLines));  // the dependent controls did hear it
    EXPECT_FALSE(ObserverOf<KeepFirstNLinesObserver>(firstLines).StartEndMode());
}

TEST_F(KeepLinesTogetherTest, APrivateMessageWhileTheReceiverIsBusyIsIgnored) {
    SelectParagraphs({{{kKeepTogetherAttributeBoss, kTrue16}, {kKeepAllLinesAttributeBoss, kFalse16}}});
    auto& button = ObserverOf<AttributeObserver>(fromTo);
    auto& box = ObserverOf<KeepFirstNLinesObserver>(firstLines);
    // Only one button and one box are made busy. Their partners, allLines and lastLines, stay free
    // and show that the messages did go out.
    button.SetBusy(kTrue16);
    box.SetBusy(kTrue16);
    bool16 off = kFalse16;
    PanelSubject().Broadcast(kStartEndModeMsg, kCorvallePrefix, &off);
    PanelSubject().Broadcast(kKeepTogetherStateMsg, kCorvallePrefix, &off);
    // Ending the busy state does not replay what was missed: the two controls keep the state that
    // the selection gave them.
    button.SetBusy(kFalse16);
    box.SetBusy(kFalse16);

    EXPECT_TRUE(IsEnabled(fromTo));
    EXPECT_TRUE(IsEnabled(firstLines));
    EXPECT_TRUE(box.StartEndMode());
    EXPECT_FALSE(IsEnabled(allLines));
    EXPECT_FALSE(IsEnabled(lastLines));
}

}  // namespace
}  // namespace observertest
