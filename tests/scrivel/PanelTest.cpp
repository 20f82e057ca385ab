// The attribute panel's messages: what it shows to whom and when, how it answers the
// observers' edits, and that it leaves no observer behind.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PanelFixture.h"
#include "vx/text/IAttrValues.h"

namespace {

using scriveltest::Heard;
using scriveltest::PanelMessage;
using scriveltest::PanelTest;
using scriveltest::RecordingObserver;

// Drives an open attribute panel and compares the messages its recording observers hear, in number
// and order, with expected lists. Selection changes and calls on the panel come out as broadcasts
// on the panel's subject. Messages to the panel travel over the same subject under
// kAttributePanelIID, with the sending observer as their data. Building up a selection already
// makes the panel broadcast, so tests call Forget between their setup and the step they check.
constexpr ClassID kLines = kKeepFirstNLinesAttributeBoss;

// The flag says whether the message's data was non-null. RecordingObserver calls onTarget only in
// that case, so a show of nothing is recorded but runs no callback.
const Heard kShownTarget = PanelMessage(kShowTargetMsg, true);
const Heard kShownNothing = PanelMessage(kShowTargetMsg, false);
// Every show of the whole panel enables the observers first.
const Heard kEnabled = PanelMessage(kEnableObserversMsg, false);
const Heard kAppliedTarget = PanelMessage(kApplyTargetMsg, true);
// This one is sent on the application's subject, where selectionWatcher listens, and not on the
// panel's.
const Heard kDocumentChanged = {kDocumentChangedMsg, kTextSelectionIID, true};

using Hearing = std::vector<Heard>;

// The table is built before any fixture exists, so `change` receives the running test's fixture as
// its argument.
struct SelectionChange {
    const char* name;
    std::function<void(PanelTest&)> change;
    Heard shown;
    friend void PrintTo(const SelectionChange& value, std::ostream* out) { *out << value.name; }
};

class PanelFollowsTheSelection : public PanelTest, public testing::WithParamInterface<SelectionChange> {};

TEST_P(PanelFollowsTheSelection, ShowsEveryObserverOnce) {
    AddParagraphs(kLines, {1, 2});
    document.GetStory().AddStyle("Body");
    // Paragraph 0 remains selected in the ItemsChangedElsewhere case, which is why that case
    // expects a target although it selects nothing itself.
    document.SelectParagraphs({0});
    panel->Open();  // a second Open attaches nothing more
    Forget();
    GetParam().change(*this);
    // Comparing whole lists also checks the count: a panel attached twice by the second Open would
    // show twice and fail here.
    EXPECT_EQ(first.heard, (Hearing{kEnabled, GetParam().shown}));
    EXPECT_EQ(second.heard, (Hearing{kEnabled, GetParam().shown}));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PanelFollowsTheSelection,
    testing::Values(
        SelectionChange{"Paragraphs",
                        [](PanelTest& fixture) {
                            // Going from {0} to {1, 0} must give one show for the new selection,
                            // not one for each paragraph.
                            fixture.document.SelectParagraphs({1, 0});
                        },
                        kShownTarget},
        SelectionChange{"Style", [](PanelTest& fixture) { fixture.document.SelectStyle(0); }, kShownTarget},
        SelectionChange{"Nothing", [](PanelTest& fixture) { fixture.document.SelectNothing(); }, kShownNothing},
        SelectionChange{"NoDocument",
                        [](PanelTest& fixture) { vellix::SetCurrentDocument(fixture.ApplicationObject(), nullptr); },
                        kShownNothing},
        SelectionChange{"ItemsChangedElsewhere", [](PanelTest& fixture) { fixture.NotifyDocumentChanged(); },
                        kShownTarget}),
    [](const testing::TestParamInfo<SelectionChange>& change) { return change.param.name; });

TEST_F(PanelTest, ShowsTheTargetOnlyToTheObserverThatAttached) {
    AddParagraphs(kLines, {1, 2, 3});
    SelectAllParagraphs();
    Forget();
    std::int32_t items = 0;
    second.onTarget = [&](MessageID, IAttributeTarget& target) { items = target.CountItems(); };
    // The data reaches HandleChange as a void pointer, so the observer is cast to IObserver first
    // to fix which address is passed. The recorders listen for kAttributePanelProtocol, so they
    // hear the panel's answer but not this message.
    panelSubject->Broadcast(kObserverAttachedMsg, kAttributePanelIID, static_cast<IObserver*>(&second));
    EXPECT_EQ(first.heard, Hearing{});
    // There is no kEnabled here, because answering one observer is not a show of the whole panel.
    EXPECT_EQ(second.heard, Hearing{kShownTarget});
    EXPECT_EQ(items, 3);

    // With nothing selected the attaching observer is still answered, with null data, and it
    // alone.
    document.SelectNothing();
    Forget();
    panelSubject->Broadcast(kObserverAttachedMsg, kAttributePanelIID, static_cast<IObserver*>(&first));
    EXPECT_EQ(first.heard, Hearing{kShownNothing});
    EXPECT_EQ(second.heard, Hearing{});
}

struct EditCase {
    const char* name;
    bool locked;
    std::int32_t shownAfterwards;  // the one value every observer is shown
    Hearing elsewhere;             // what the selection's other observers hear
    friend void PrintTo(const EditCase& value, std::ostream* out) { *out << value.name; }
};

class PanelAppliesAnEdit : public PanelTest, public testing::WithParamInterface<EditCase> {};

// The editor is asked to apply, then every observer is shown the outcome; other views
// learn of a change only when the items did change.
TEST_P(PanelAppliesAnEdit, ToTheEditorThenShowsTheOutcomeToAll) {
    const EditCase& edit = GetParam();
    AddParagraphs(kLines, {1, 2});
    SelectAllParagraphs();
    document.GetStory().SetLocked(edit.locked);
    Forget();
    // Held here for the whole broadcast, since the callback passes Apply a bare pointer.
    InterfacePtr<IDtUnknown> nine = NewAttribute(kLines, 9);
    // The callback also runs for the show that follows the edit, so it must check the message or
    // it would apply a second time.
    first.onTarget = [&](MessageID change, IAttributeTarget& target) {
        if (change == kApplyTargetMsg) target.Apply(nine.get(), kKeepApplyID);
    };
    std::vector<std::int32_t> shownToSecond;
    // CountValues counts distinct values, not paragraphs: two paragraphs at 9 give the single
    // entry 9, while the locked story still gives 1 and 2.
    second.onTarget = [&](MessageID, IAttributeTarget& target) {
        for (std::int32_t index = 0; index < target.CountValues(kLines); ++index) {
            auto value = InterfacePtr<IInt16AttrValue>::Adopt(target.GetValue(index, kLines, kInt16AttrValueIID));
            shownToSecond.push_back(value->Get());
        }
    };

    panelSubject->Broadcast(kControlEditedMsg, kAttributePanelIID, static_cast<IObserver*>(&first));

    // Only the observer named as the edit's sender is asked to apply. The show to both follows
    // even when the lock kept the edit out.
    EXPECT_EQ(first.heard, (Hearing{kAppliedTarget, kEnabled, kShownTarget}));
    EXPECT_EQ(second.heard, (Hearing{kEnabled, kShownTarget}));
    EXPECT_EQ(shownToSecond, (edit.locked ? std::vector<std::int32_t>{1, 2} : std::vector<std::int32_t>{9}));
    EXPECT_EQ(selectionWatcher.heard, edit.elsewhere);
    // Paragraph 1 started at 2, so it reads 9 after an applied edit and 2 in the locked story.
    EXPECT_EQ(ParagraphValue(1, kLines), edit.shownAfterwards);
}

INSTANTIATE_TEST_SUITE_P(Stories, PanelAppliesAnEdit,
                         testing::Values(EditCase{"Open", false, 9, {kDocumentChanged}},
                                         EditCase{"Locked", true, 2, {}}),
                         [](const testing::TestParamInfo<EditCase>& edit) { return edit.param.name; });

TEST_F(PanelTest, AnEditWithNothingSelectedAppliesNothing) {
    document.SelectNothing();
    Forget();
    // Without a target there is nothing to apply to, and the panel does not send even a show with
    // null data.
    panelSubject->Broadcast(kControlEditedMsg, kAttributePanelIID, static_cast<IObserver*>(&first));
    EXPECT_EQ(first.heard, Hearing{});
    EXPECT_EQ(second.heard, Hearing{});
    EXPECT_EQ(selectionWatcher.heard, Hearing{});
}

struct PanelCall {
    const char* name;
    void (IAttributePanel::*call)();
    Hearing broadcasts;
    friend void PrintTo(const PanelCall& value, std::ostream* out) { *out << value.name; }
};

class PanelBroadcasts : public PanelTest, public testing::WithParamInterface<PanelCall> {};

TEST_P(PanelBroadcasts, ToEveryObserver) {
    // One selected paragraph gives the two show calls a target to carry.
    AddParagraphs(kLines, {1});
    SelectAllParagraphs();
    Forget();
    (panel.get()->*GetParam().call)();
    EXPECT_EQ(first.heard, GetParam().broadcasts);
    EXPECT_EQ(second.heard, GetParam().broadcasts);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, PanelBroadcasts,
    testing::Values(
        PanelCall{"ShowSelection", &IAttributePanel::ShowSelection, {kEnabled, kShownTarget}},
        PanelCall{"ShowPreparedSelection",
                  &IAttributePanel::ShowPreparedSelection,
                  {kEnabled, PanelMessage(kShowPreparedTargetMsg, true)}},
        PanelCall{"EnableObservers", &IAttributePanel::EnableObservers, {kEnabled}},
        PanelCall{"DisableObservers", &IAttributePanel::DisableObservers, {PanelMessage(kDisableObserversMsg, false)}}),
    [](const testing::TestParamInfo<PanelCall>& call) { return call.param.name; });

// Observers that the panel's user disabled stay disabled through shows until enabled.
TEST_F(PanelTest, DisabledObserversAreNotEnabledByAShow) {
    AddParagraphs(kLines, {1, 2});
    panel->DisableObservers();
    Forget();
    document.SelectParagraphs({0});
    // The target is still shown; only the enabling message that normally precedes it is left out.
    EXPECT_EQ(first.heard, Hearing{kShownTarget});
    panel->EnableObservers();
    // Drops the message EnableObservers sent itself, so the kEnabled expected below can only come
    // from the show.
    Forget();
    document.SelectParagraphs({1});
    EXPECT_EQ(first.heard, (Hearing{kEnabled, kShownTarget}));
}

// Stands in for the selection, as a dialog's target does.
class FixedTarget final : public IAttributeTarget {
public:
    // Changed items are the number of Apply calls, so after an edit this target reports a change
    // without any document behind it.
    bool16 HasChangedItems() override { return ToBool16(applied > 0); }
    std::int32_t CountChangedItems() override { return applied; }
    std::int32_t CountValues(const ClassID&) override { return 0; }
    IDtUnknown* GetValue(std::int32_t, const ClassID&, const InterfaceID&) override { return nullptr; }
    // Ignores the attribute, which lets the test below pass null.
    bool16 Apply(IDtUnknown*, const ApplyID&) override {
        ++applied;
        return kTrue16;
    }
    bool16 RemoveAttribute(const ClassID&) override { return kFalse16; }
    void Prepare(const ClassID&, std::uint32_t) override {}
    std::int32_t CountItems() override { return 0; }
    std::int32_t GetKind() override { return 0; }
    DtString GetDescription() override { return {}; }
    bool16 AllowsIgnore() override { return kFalse16; }
    bool16 IsEmpty() override { return kTrue16; }
    bool16 IsReadOnly() override { return kFalse16; }
    ClassID GetPreparedClass() override { return 0; }
    bool16 IsPrepared() override { return kFalse16; }
    void Finish() override {}

    int applied = 0;
};

TEST_F(PanelTest, AnOverrideStandsInForTheSelectionUntilCleared) {
    AddParagraphs(kLines, {1});
    // With nothing selected, any target that arrives before the override is cleared must be the
    // override.
    document.SelectNothing();
    Forget();
    FixedTarget fixed;
    std::vector<IAttributeTarget*> targets;
    first.onTarget = [&](MessageID change, IAttributeTarget& target) {
        targets.push_back(&target);
        if (change == kApplyTargetMsg) target.Apply(nullptr, kKeepApplyID);
    };
    panel->SetTargetOverride(&fixed);
    panel->ShowSelection();
    panelSubject->Broadcast(kControlEditedMsg, kAttributePanelIID, static_cast<IObserver*>(&first));
    // ShowSelection sends one target and the edit two, first to apply and then to show the
    // outcome. Setting the override sends none.
    EXPECT_EQ(targets, (std::vector<IAttributeTarget*>{&fixed, &fixed, &fixed}));
    EXPECT_EQ(fixed.applied, 1);
    // Although the target reports a changed item, no document change is announced, unlike an edit
    // of the selection in an open story.
    EXPECT_EQ(selectionWatcher.heard, Hearing{});

    // Must come before the test ends: TearDown removes the current document, which makes the panel
    // show again, and `fixed` is gone by then.
    panel->SetTargetOverride(nullptr);
    SelectAllParagraphs();
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_NE(targets.back(), &fixed);
}

TEST_F(PanelTest, AClosedPanelHearsNeitherTheSelectionNorTheObservers) {
    AddParagraphs(kLines, {1});
    panel->Close();
    EXPECT_EQ(panel->IsOpen(), kFalse16);
    SelectAllParagraphs();
    panelSubject->Broadcast(kObserverAttachedMsg, kAttributePanelIID, static_cast<IObserver*>(&first));
    panelSubject->Broadcast(kControlEditedMsg, kAttributePanelIID, static_cast<IObserver*>(&first));
    // `first` is still registered on the panel's subject, so an empty list means that the closed
    // panel answered neither message.
    EXPECT_EQ(first.heard, Hearing{});

    panel->Open();
    EXPECT_EQ(panel->IsOpen(), kTrue16);
    document.SelectNothing();
    // Nothing was forgotten since Open, so this also checks that reopening sends no show of its
    // own.
    EXPECT_EQ(first.heard, (Hearing{kEnabled, kShownNothing}));
}

TEST_F(PanelTest, ReleasingAnOpenPanelLeavesNoObserverOnTheApplication) {
    const std::int32_t before = applicationSubject->CountObservers(kTextSelectionIID);
    // The recorders have to come off while the subject exists, because TearDown skips them once
    // the panel pointers are empty.
    for (RecordingObserver* observer : {&first, &second}) {
        panelSubject->RemoveObserver(observer, kAttributePanelProtocol, kObserverIID);
    }
    // The subject was queried from the panel and holds a reference too, so both pointers must go
    // before the panel can be released. Close is deliberately not called.
    panelSubject.reset();
    panel.reset();
    EXPECT_EQ(applicationSubject->CountObservers(kTextSelectionIID), before - 1);
    // The selection still notifies the application's subject, where a registration left behind
    // would be called after its panel had gone.
    AddParagraphs(kLines, {1});
    SelectAllParagraphs();
    EXPECT_EQ(first.heard, Hearing{});
}

}  // namespace
