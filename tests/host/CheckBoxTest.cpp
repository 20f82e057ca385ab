/*
 * Checks how check boxes, title check boxes and radio buttons change state and what they
 * broadcast, first for calls made by the program and then for user clicks through ClickControl.
 * Each table row takes a new box in a chosen start state, makes one change, and compares the
 * notifications taken and the state read back. The two-state and tri-state interfaces are queried
 * from the same box, so a change made through one has to show through the other. Further tests
 * cover radio siblings, disabled and hidden controls, push buttons and a select that throws.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HostTest.h"
#include "RecordingObserver.h"
#include "vx/FaultInjection.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IControlStates.h"
#include "vx/widgets/IControlView.h"
#include "widgets/UserActions.h"

namespace vellix::test {
namespace {

using State = ITriState::State;

// Calls made by the program must act alike on these classes, so the whole table of changes runs
// for each. Their differences under a click have a table of their own.
constexpr ClassID kCheckBoxClasses[] = {kCheckBoxWidgetBoss, kRadioButtonWidgetBoss, kTitleCheckBoxWidgetBoss};

// Both state interfaces report every change, the two-state one first.
std::vector<Notification> Reported(MessageID change) { return {{change, kCheckBoxStateIID}, {change, kTriStateIID}}; }

class CheckBoxTest : public HostTest {
protected:
    // A box of the class in the state, set without notifying.
    InterfacePtr<IDtUnknown> BoxIn(ClassID boxClass, State state) {
        InterfacePtr<IDtUnknown> box = Make(boxClass);
        InterfacePtr<ITriState> tri = Query<ITriState>(box);
        // There is no branch for kOff: a new box is relied on to start deselected. The second
        // argument is the notify flag, as the "without notify" row shows.
        if (state == State::kOn) tri->Select(kTrue16, kFalse16);
        if (state == State::kMixed) tri->SetMixed(kTrue16, kFalse16);
        // Attached after the state is set, so the setup cannot add to what the test later takes.
        Listen(box.get(), fObserver, {kCheckBoxStateIID, kTriStateIID});
        return box;
    }

    // Belongs to the fixture and so outlives the boxes, which are locals of the test bodies. Rows
    // share it, so each row has to take its notifications or they would show up in the next one.
    RecordingObserver fObserver;
};

TEST_F(CheckBoxTest, ProgramChangesAreBroadcastUnderBothStateInterfaces) {
    struct Case {
        const char* what;
        State from;
        // Gets both interfaces of the box, so that a row can make its change through either one.
        std::function<void(ICheckBoxState&, ITriState&)> change;
        State to;
        std::vector<Notification> expected;
    };
    // Toggle turns on into off but mixed into on, never back into mixed. Rows that set the state
    // the box already has expect an empty list, and so does the one that changes the state with
    // the notify flag off.
    const std::vector<Case> cases = {
        {"select", State::kOff, [](auto& two, auto&) { two.Select(kTrue16, kTrue16); }, State::kOn,
         Reported(kControlTurnedOnMsg)},
        {"tri-state select", State::kMixed, [](auto&, auto& tri) { tri.Select(kTrue16, kTrue16); }, State::kOn,
         Reported(kControlTurnedOnMsg)},
        {"deselect", State::kOn, [](auto& two, auto&) { two.Deselect(kTrue16, kTrue16); }, State::kOff,
         Reported(kControlTurnedOffMsg)},
        {"tri-state deselect of mixed", State::kMixed, [](auto&, auto& tri) { tri.Deselect(kTrue16, kTrue16); },
         State::kOff, Reported(kControlTurnedOffMsg)},
        {"mixed", State::kOn, [](auto&, auto& tri) { tri.SetMixed(kTrue16, kTrue16); }, State::kMixed,
         Reported(kControlValueChangedMsg)},
        {"toggle on", State::kOn, [](auto& two, auto&) { two.Toggle(kTrue16, kTrue16); }, State::kOff,
         Reported(kControlTurnedOffMsg)},
        {"toggle mixed", State::kMixed, [](auto& two, auto&) { two.Toggle(kTrue16, kTrue16); }, State::kOn,
         Reported(kControlTurnedOnMsg)},
        {"select what is on", State::kOn, [](auto& two, auto&) { two.Select(kTrue16, kTrue16); }, State::kOn, {}},
        {"mixed again", State::kMixed, [](auto&, auto& tri) { tri.SetMixed(kTrue16, kTrue16); }, State::kMixed, {}},
        {"without notify", State::kOff, [](auto& two, auto&) { two.Select(kTrue16, kFalse16); }, State::kOn, {}},
    };
    for (ClassID boxClass : kCheckBoxClasses) {
        for (const Case& test : cases) {
            SCOPED_TRACE(std::to_string(boxClass) + " " + test.what);
            InterfacePtr<IDtUnknown> box = BoxIn(boxClass, test.from);
            InterfacePtr<ICheckBoxState> two = Query<ICheckBoxState>(box);
            InterfacePtr<ITriState> tri = Query<ITriState>(box);

            test.change(*two, *tri);

            // The comparison includes the order, so a tri-state notification ahead of the
            // two-state one fails.
            EXPECT_EQ(fObserver.Take(), test.expected);
            EXPECT_EQ(tri->GetState(), test.to);
            // A mixed box must read as not selected here, although it is not deselected either:
            // for kMixed only IsMixed is expected to be true.
            EXPECT_EQ(two->IsSelected(), test.to == State::kOn);
            EXPECT_EQ(tri->IsMixed(), test.to == State::kMixed);
            EXPECT_EQ(tri->IsDeselected(), test.to == State::kOff);
        }
    }
}

TEST_F(CheckBoxTest, AClickActsAsTheKindOfBoxDoes) {
    struct Case {
        ClassID boxClass;
        State from;
        State to;
        std::vector<Notification> expected;
    };
    // Check boxes toggle under a click, while a radio button can only be turned on. A radio button
    // that is on therefore stays on and reports nothing.
    const std::vector<Case> cases = {
        {kCheckBoxWidgetBoss, State::kOff, State::kOn, Reported(kControlTurnedOnMsg)},
        {kCheckBoxWidgetBoss, State::kOn, State::kOff, Reported(kControlTurnedOffMsg)},
        {kCheckBoxWidgetBoss, State::kMixed, State::kOn, Reported(kControlTurnedOnMsg)},
        {kTitleCheckBoxWidgetBoss, State::kOn, State::kOff, Reported(kControlTurnedOffMsg)},
        {kRadioButtonWidgetBoss, State::kOff, State::kOn, Reported(kControlTurnedOnMsg)},
        {kRadioButtonWidgetBoss, State::kOn, State::kOn, {}},
        {kRadioButtonWidgetBoss, State::kMixed, State::kOn, Reported(kControlTurnedOnMsg)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.boxClass) + " from " + std::to_string(static_cast<int>(test.from)));
        InterfacePtr<IDtUnknown> box = BoxIn(test.boxClass, test.from);

        // True means that the control took the click, not that its state changed: the radio button
        // that is already on returns true as well.
        EXPECT_TRUE(ClickControl(box.get()));

        EXPECT_EQ(fObserver.Take(), test.expected);
        EXPECT_EQ(Query<ITriState>(box)->GetState(), test.to);
    }
}

TEST_F(CheckBoxTest, ARadioButtonLeavesItsSiblingsToTheirObservers) {
    InterfacePtr<IDtUnknown> panel = Make(kPanelWidgetBoss);
    InterfacePtr<IDtUnknown> first = BoxIn(kRadioButtonWidgetBoss, State::kOn);
    InterfacePtr<IDtUnknown> second = BoxIn(kRadioButtonWidgetBoss, State::kOff);
    Adopt(panel.get(), first.get());
    Adopt(panel.get(), second.get());

    EXPECT_TRUE(ClickControl(second.get()));

    // The first button stays on after the click on the second. Nothing below the observers makes
    // the buttons of a panel exclusive.
    EXPECT_TRUE(Query<ICheckBoxState>(first)->IsSelected());
    EXPECT_TRUE(Query<ICheckBoxState>(second)->IsSelected());
}

TEST_F(CheckBoxTest, ControlsTheUserCannotReachTakeNoClick) {
    InterfacePtr<IDtUnknown> panel = Make(kPanelWidgetBoss);
    InterfacePtr<IDtUnknown> box = BoxIn(kCheckBoxWidgetBoss, State::kOff);
    Adopt(panel.get(), box.get());
    InterfacePtr<IControlView> boxView = Query<IControlView>(box);
    InterfacePtr<IControlView> panelView = Query<IControlView>(panel);

    boxView->Disable(kTrue16);
    EXPECT_FALSE(ClickControl(box.get()));
    // Each obstacle is undone before the next is set up, so a refused click can be put down to
    // that one alone.
    boxView->Enable(kTrue16, kTrue16);
    panelView->Disable(kTrue16);
    EXPECT_FALSE(ClickControl(box.get())) << "inside a disabled panel";
    panelView->Enable(kTrue16, kTrue16);
    panelView->Hide(kTrue16);
    EXPECT_FALSE(ClickControl(box.get())) << "inside a hidden panel";
    panelView->Show(kTrue16);
    EXPECT_TRUE(ClickControl(box.get()));

    // Taken once for all the clicks above. The refused ones must have added nothing, so the list
    // holds just the pair from the last click.
    EXPECT_EQ(fObserver.Take(), Reported(kControlTurnedOnMsg));
}

TEST_F(CheckBoxTest, PushButtonsReportAClickUnderTheirButtonKind) {
    for (ClassID buttonClass : {kButtonWidgetBoss, kCancelButtonWidgetBoss}) {
        InterfacePtr<IDtUnknown> button = Make(buttonClass);
        // Listening under the text value as well shows that a click is not reported there. Unlike
        // a check box, a button sends a single notification.
        Listen(button.get(), fObserver, {kButtonKindIID, kTextValueIID});

        EXPECT_TRUE(ClickControl(button.get()));

        EXPECT_EQ(fObserver.Take(), (std::vector<Notification>{{kControlTurnedOnMsg, kButtonKindIID}}));
    }
}

TEST_F(CheckBoxTest, AFailedSelectChangesNothing) {
    InterfacePtr<IDtUnknown> box = BoxIn(kCheckBoxWidgetBoss, State::kOff);
    // Armed once the box is ready, so that the fault meets the call under test. The fixture
    // disarms faults in TearDown.
    vx::ArmFault("Select", 1);

    EXPECT_THROW(Query<ICheckBoxState>(box)->Select(kTrue16, kTrue16), vx::InjectedFault);

    // The exception has to leave before the state is stored and before anyone is told. A box that
    // changed first and threw later would fail one of these checks.
    EXPECT_TRUE(fObserver.Take().empty());
    EXPECT_EQ(Query<ITriState>(box)->GetState(), State::kOff);
}

}  // namespace
}  // namespace vellix::test
