// The observer base: attaching, the dispatch of the panel's messages and of the control's
// notifications, enabling and disabling, and the guards against re-entry.
#include <gtest/gtest.h>

#include <functional>

#include "ObserverFixture.h"
#include "ScriptedTarget.h"
#include "TestClasses.h"
#include "plugin/CorvalleID.h"
#include "support/CaseName.h"
#include "vx/IPanelContext.h"
#include "vx/ids/ScrivelIDs.h"
#include "vx/widgets/IControlView.h"
#include "vx/widgets/IPanelChildren.h"

namespace observertest {
namespace {

// Checks when the observer of the keep-with-next box shows a target's value in its control, when
// it applies the control's value, and when it ignores both. The fixture builds the panel but
// leaves opening it to each test, because some attach the observer with no panel to answer. Tests
// that open the panel do so before they select paragraphs. Where the applied or prepared calls
// themselves are checked, a scripted target replaces the document's selection and records them.
// The parameterized suites derive from the same fixture, so they work on the same panel.
class AttributeObserverTest : public ObserverTest {
protected:
    void SetUp() override {
        ObserverTest::SetUp();
        BuildKeepPanel();
    }
    AttributeObserver& Box() { return ObserverOf<AttributeObserver>(keepWithNext); }
};

// The same disable is sent twice, once while the observer is busy and once after, so only the busy
// count can explain the different results.
TEST_F(AttributeObserverTest, WhileBusyEvenEnableAndDisableAreIgnored) {
    OpenPanel();
    SelectParagraphs({{}});
    ASSERT_TRUE(IsEnabled(keepWithNext));

    Box().SetBusy(kTrue16);
    Panel().DisableObservers();
    EXPECT_TRUE(IsEnabled(keepWithNext));
    Box().SetBusy(kFalse16);
    // One release more than there were holds: the count goes from 1 to 0 and stays there. If it
    // wrapped or went negative, the observer could stay busy and ignore the disable below.
    Box().SetBusy(kFalse16);
    EXPECT_EQ(Box().BusyCount(), 0u);

    Panel().DisableObservers();
    EXPECT_FALSE(IsEnabled(keepWithNext));
    EXPECT_TRUE(Box().ControlDisabled());
}

// Whenever the observer enables or disables its control, the control is redrawn.
TEST_F(AttributeObserverTest, EnablingAndDisablingRedrawTheControl) {
    IDtUnknown* box = AddWidget(kRecordingViewKeepWithNextBoss);
    OpenPanel();
    SelectParagraphs({{}});
    // Opening the panel and selecting may already have logged calls, so the log is emptied to
    // leave just those of the disable and the enable.
    CallLog().clear();
    Panel().DisableObservers();
    Panel().EnableObservers();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"Disable(1)", "Enable(1,1)"}));
    EXPECT_TRUE(IsEnabled(box));
}

// One row: the widget to add, whether its story is locked, and whether the control is enabled
// after a disable followed by an enable.
struct EnableCase {
    const char* name;
    ClassID widgetClass;
    bool lockedStory;
    bool enabled;
};

class EnablingAgain : public AttributeObserverTest, public testing::WithParamInterface<EnableCase> {};

TEST_P(EnablingAgain, ReenablesUnlessThereIsNoAttributeClassOrTheTargetIsReadOnly) {
    const EnableCase& c = GetParam();
    IDtUnknown* widget = AddWidget(c.widgetClass);
    OpenPanel();
    document->GetStory().SetLocked(c.lockedStory);
    SelectParagraphs({{}});

    // Disabling first, and asserting it, means that an enabled control below can only be the work
    // of EnableObservers.
    Panel().DisableObservers();
    ASSERT_FALSE(IsEnabled(widget));
    Panel().EnableObservers();
    EXPECT_EQ(IsEnabled(widget), c.enabled);
    // The observer's own record has to agree with the control: a row that expects no enabling
    // expects ControlDisabled to stay kTrue16.
    EXPECT_EQ(ObserverOf<AttributeObserver>(widget).ControlDisabled(), ToBool16(!c.enabled));
}

// The first and last rows use the same widget class and differ only in the lock, so the lock alone
// decides between them.
INSTANTIATE_TEST_SUITE_P(Table, EnablingAgain,
                         testing::Values(EnableCase{"Bound", kKeepWithNextNLinesObserverBoss, false, true},
                                         EnableCase{"NoAttributeClass", kKeepWithNextObserverBoss, false, false},
                                         EnableCase{"ReadOnlyTarget", kKeepWithNextNLinesObserverBoss, true, false}),
                         vxtest::CaseName());

class ControlNotification : public AttributeObserverTest, public testing::WithParamInterface<MessageID> {};

// Any notification of the own control tells the panel once that it was edited; nothing is
// applied until the panel answers (no panel is open here to answer).
TEST_P(ControlNotification, SendsOneEditedMessageWithTheObserverAndAppliesNothing) {
    SelectParagraphs({{{kKeepWithNextNLinesAttributeBoss, 2}}});
    AttachWithoutPanel();
    // The recorder starts after the attach, which sends a message of its own
    // (kObserverAttachedMsg) that would otherwise be the first one in the list.
    MessageRecorder recorder(PanelSubject(), kAttributePanelIID);
    InterfacePtr<ISubject> boxSubject(keepWithNext);

    boxSubject->Broadcast(GetParam(), kTextValueIID, nullptr);

    ASSERT_EQ(recorder.Changes(), std::vector<MessageID>{kControlEditedMsg});
    // The message carries the observer as its IObserver base. In a class with several bases that
    // address can differ from the object's own, hence the cast.
    EXPECT_EQ(recorder.Messages()[0].data, static_cast<IObserver*>(&Box()));
    EXPECT_EQ(ParagraphValue(0, kKeepWithNextNLinesAttributeBoss), 2);
}

INSTANTIATE_TEST_SUITE_P(Changes, ControlNotification,
                         testing::Values(kControlValueChangedMsg, kControlTurnedOnMsg, MessageID{0x1234}),
                         [](const testing::TestParamInfo<MessageID>& row) -> std::string {
                             // The rows are bare message IDs, so their test names are made here.
                             // Names within a suite must be unique: a second ID that falls through
                             // to "AnyOther" would need a name of its own.
                             if (row.param == kControlValueChangedMsg) return "ValueChanged";
                             if (row.param == kControlTurnedOnMsg) return "TurnedOn";
                             return "AnyOther";
                         });

// One row: arrange changes the observer or the target just before the apply is sent, and applied
// says whether a value should still reach the target.
struct RefusedApplyCase {
    const char* name;
    std::function<void(AttributeObserver&, ScriptedTarget&)> arrange;
    bool applied;
};

class AnApply : public AttributeObserverTest, public testing::WithParamInterface<RefusedApplyCase> {};

TEST_P(AnApply, IsRefusedDuringAShowWhenDisabledAndForNoOrAReadOnlyTarget) {
    const RefusedApplyCase& c = GetParam();
    OpenPanel();
    SelectParagraphs({{{kKeepWithNextNLinesAttributeBoss, 2}}});
    InterfacePtr<ITextValue> text(keepWithNext);
    // The box showed 2 and now holds 4, while the target holds 2, so a 4 that arrives at the
    // target can only have been read from the box.
    text->SetText(Text("4"), kFalse16, kFalse16);
    ScriptedTarget target(app->ApplicationObject(), kKeepWithNextNLinesAttributeBoss, kKeepWithNextNLinesAttributeBoss,
                          {2});
    c.arrange(Box(), target);

    SendApply(keepWithNext, &target);
    // Undoes the row that disables the observer, so that each row ends with it enabled. It comes
    // after the apply and cannot affect what was recorded.
    Box().SetEnabled(kTrue16);

    // An assertion rather than an expectation, because the next check reads element 0 and must not
    // run on an empty list.
    ASSERT_EQ(target.fApplied.size(), c.applied ? 1u : 0u);
    if (c.applied) {
        EXPECT_EQ(target.fApplied[0].value, 4);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnApply,
    testing::Values(RefusedApplyCase{"Applied", [](AttributeObserver&, ScriptedTarget&) {}, true},
                    RefusedApplyCase{"ObserverDisabled",
                                     [](AttributeObserver& box, ScriptedTarget&) { box.SetEnabled(kFalse16); }, false},
                    RefusedApplyCase{"ReadOnlyTarget",
                                     [](AttributeObserver&, ScriptedTarget& target) { target.fReadOnly = kTrue16; },
                                     false}),
    vxtest::CaseName());

TEST_F(AttributeObserverTest, AnApplyDuringAShowOrWithoutATargetAppliesNothing) {
    OpenPanel();
    ScriptedTarget target(app->ApplicationObject(), kKeepWithNextNLinesAttributeBoss, kKeepWithNextNLinesAttributeBoss,
                          {2});
    InterfacePtr<ITextValue> text(keepWithNext);
    text->SetText(Text("4"), kFalse16, kFalse16);
    std::optional<bool16> appliedDuringShow;
    // Reading the target's count during a show is the way into the middle of that show. The
    // Refreshing check waits until this box is the one being shown, since other observers of the
    // panel may read the same target, and once a result is stored no further apply is tried.
    target.fOnCount = [&] {
        if (!appliedDuringShow && Box().Refreshing()) appliedDuringShow = Box().ApplyFromPanel(&target);
    };
    Panel().SetTargetOverride(&target);
    Reshow();
    // The override points to a local object, so it is cleared before that object goes out of
    // scope.
    Panel().SetTargetOverride(nullptr);
    // An optional without a value is not equal to kFalse16, so this also fails if the callback
    // never got to try an apply.
    EXPECT_EQ(appliedDuringShow, kFalse16);
    EXPECT_TRUE(target.fApplied.empty());

    // An apply with a null target must also leave the update flag cleared.
    SendApply(keepWithNext, nullptr);
    EXPECT_EQ(Box().InUpdate(), kFalse16);
}

// Until the panel enables its observers again, a control they disabled stays as it is:
// neither a show nor a notification of the control reaches the observer.
TEST_F(AttributeObserverTest, ADisabledControlHearsNoShowAndNoEdit) {
    OpenPanel();
    SelectParagraphs({{{kKeepWithNextNLinesAttributeBoss, 2}}});
    Panel().DisableObservers();
    MessageRecorder edits(PanelSubject(), kAttributePanelIID);

    // The new paragraph has index 1 and value 4, which differs from the 2 shown before the disable
    // and from the 3 entered below, so each source can be told apart.
    document->GetStory().AddParagraph("text").SetAttribute(kKeepWithNextNLinesAttributeBoss, 4);
    document->SelectParagraphs({1});
    InterfacePtr<INumericValue> number(keepWithNext);
    number->SetNumber(3.0, kTrue16, kTrue16);

    EXPECT_TRUE(edits.Messages().empty());
    EXPECT_EQ(ParagraphValue(1, kKeepWithNextNLinesAttributeBoss), 4);
    // Showing again brings in the selected paragraph's 4; neither the old 2 nor the edited 3
    // survives in the box.
    Reshow();
    EXPECT_EQ(TextOf(keepWithNext), "4");
}

TEST_F(AttributeObserverTest, AShowWithoutATargetEmptiesAndDisablesTheControl) {
    OpenPanel();
    SelectParagraphs({{{kKeepWithNextNLinesAttributeBoss, 2}}});
    ASSERT_EQ(TextOf(keepWithNext), "2");
    document->SelectNothing();
    EXPECT_EQ(TextOf(keepWithNext), "");
    EXPECT_FALSE(IsEnabled(keepWithNext));
}

TEST_F(AttributeObserverTest, APreparedShowPreparesTheTargetForTheAttributeWithThePanelsContext) {
    OpenPanel();
    InterfacePtr<IPanelContext> context(root.get());
    context->SetContextValue(0x55);
    ScriptedTarget target(app->ApplicationObject(), kKeepWithNextNLinesAttributeBoss, kKeepWithNextNLinesAttributeBoss,
                          {3});
    Panel().SetTargetOverride(&target);
    EnableObservers();
    Panel().ShowPreparedSelection();
    Panel().SetTargetOverride(nullptr);

    EXPECT_EQ(TextOf(keepWithNext), "3");
    // Every observer of the panel prepares and finishes the target for its own attribute.
    EXPECT_EQ(target.fPrepared, (std::vector<ClassID>{kKeepWithNextNLinesAttributeBoss, kKeepAllLinesAttributeBoss,
                                                      kKeepAllLinesAttributeBoss, kKeepFirstNLinesAttributeBoss,
                                                      kKeepLastNLinesAttributeBoss, kKeepTogetherAttributeBoss,
                                                      kBreakBeforeAttributeBoss}));
    EXPECT_EQ(target.fPreparedContext, 0x55u);
    // Seven finishes match the seven prepares above. The count goes by observer, not by attribute:
    // kKeepAllLinesAttributeBoss is prepared twice.
    EXPECT_EQ(target.fFinished, 7);

    // Without a target a prepared show shows nothing: the box keeps what it showed.
    Panel().ShowPreparedSelection();
    EXPECT_EQ(TextOf(keepWithNext), "3");
}

TEST_F(AttributeObserverTest, APreparedShowNeedsThePanelsContext) {
    // The fixture's panel has a context, so this test assembles its own panel and has to add the
    // child, open, attach and later detach by hand.
    auto panel = app->Objects().Create<IDtUnknown>(kPanelWithoutContextBoss);
    auto box = app->Objects().Create<IDtUnknown>(kKeepWithNextNLinesObserverBoss);
    InterfacePtr<IPanelChildren> children(panel.get());
    children->AddChild(box.get());
    InterfacePtr<IAttributePanel> attributePanel(panel.get());
    ScriptedTarget target(app->ApplicationObject(), kKeepWithNextNLinesAttributeBoss, kKeepWithNextNLinesAttributeBoss,
                          {3});
    attributePanel->SetTargetOverride(&target);
    attributePanel->Open();
    InterfacePtr<IControlView> view(panel.get());
    view->DoAutoAttach();
    InterfacePtr<ITextValue> text(box.get());
    // The box holds 1 and the target 3, so any show that gets through changes the text.
    text->SetText(Text("1"), kFalse16, kFalse16);

    attributePanel->ShowPreparedSelection();
    EXPECT_EQ(TextOf(box.get()), "1");
    EXPECT_TRUE(target.fPrepared.empty());

    // A plain show does without the context. Its 3 also proves that the panel, box and target were
    // connected, so the prepared show above was not idle for lack of a connection.
    attributePanel->ShowSelection();
    EXPECT_EQ(TextOf(box.get()), "3");
    view->DoAutoDetach();
    attributePanel->Close();
    // The target is declared after the panel and is therefore destroyed first; the panel must not
    // keep pointing to it.
    attributePanel->SetTargetOverride(nullptr);
}

TEST_F(AttributeObserverTest, AttachingTwiceAttachesOnceAndDetachingUnattachedDoesNothing) {
    auto& observer = Box();
    InterfacePtr<ISubject> boxSubject(keepWithNext);
    observer.AutoDetach();
    // A detach that had nothing to detach must not mark the control as disabled, whereas the real
    // detach at the end does.
    EXPECT_FALSE(observer.ControlDisabled());
    EXPECT_EQ(PanelSubject().CountObservers(kAttributePanelProtocol), 0);

    MessageRecorder recorder(PanelSubject(), kAttributePanelIID);
    // Cleared first, so that the kTrue16 found later must come from attaching.
    SetupOf(keepWithNext)->SetForceShow(kFalse16);
    observer.AutoAttach();
    observer.AutoAttach();
    EXPECT_EQ(recorder.Changes(), std::vector<MessageID>{kObserverAttachedMsg});
    // The first show after attaching writes the control whatever it holds.
    EXPECT_EQ(SetupOf(keepWithNext)->GetForceShow(), kTrue16);
    // The recorder listens to the same subject but is not counted under this protocol: the count
    // falls to 0 below while the recorder is still alive.
    EXPECT_EQ(PanelSubject().CountObservers(kAttributePanelProtocol), 1);
    EXPECT_EQ(boxSubject->CountObservers(kTextValueIID), 1);

    observer.AutoDetach();
    observer.AutoDetach();
    EXPECT_EQ(PanelSubject().CountObservers(kAttributePanelProtocol), 0);
    EXPECT_EQ(boxSubject->CountObservers(kTextValueIID), 0);
    EXPECT_TRUE(observer.ControlDisabled());
}

}  // namespace
}  // namespace observertest
