// The session's results as a front end reads them: whether an edit was refused, applied
// nothing (and why) or changed the story (and how), on the sample story with the built
// plug-ins. Each test ends with every allocation returned and every observer detached.
#include <gtest/gtest.h>

#include <functional>

#include "SampleSession.h"
#include "plugin/CorvalleID.h"
#include "session/KeepSession.h"
#include "vx/CObserver.h"
#include "vx/FaultInjection.h"
#include "vx/InterfacePtr.h"
#include "vx/Memory.h"
#include "vx/WBaseResourceAccess.h"
#include "vx/ids/VellixIDs.h"
#include "vx/widgets/IControlStates.h"
#include "vx/widgets/IPanelChildren.h"

namespace {

using vellix::KeepSession;
using vellix::SessionResult;

// Drives a session the way a front end does, by selecting, opening a view, typing, picking or
// clicking, and reads the outcome from the returned SessionResult. Three outcomes are kept apart:
// refused, accepted with nothing applied, and applied with groups of changes. A selection and an
// open view come before any edit, and in the dialog an edit may wait until Finish. The
// parameterized cases build a session of their own so that its whole life can be checked for
// leaks.
class KeepSessionTest : public vxtest::SampleSession {
protected:
    // Reads the text from the widget itself, so it tells what the person sees and not what was
    // typed. A view that holds the widget must be open, for neither pointer is checked here.
    std::string BoxText(WidgetID widgetID) {
        InterfacePtr<IPanelChildren> children(session->OpenView());
        InterfacePtr<ITextValue> text(children->FindWidget(widgetID));
        return text->GetText().ToUTF8();
    }
};

TEST_F(KeepSessionTest, StartsOnTheFirstParagraphAndTellsWhenNothingIsSelected) {
    EXPECT_EQ(session->CurrentDocument().GetSelectedParagraphs(), std::vector<std::int32_t>{0});
    EXPECT_EQ(session->SelectionHint(), "");
    ASSERT_FALSE(session->Select("none").refused);
    const SessionResult opened = session->Open(vellix::ViewKind::kPanel);
    ASSERT_FALSE(opened.refused) << opened.reason;
    // Opening a view with nothing selected is allowed; the hint comes along as its only note.
    EXPECT_EQ(opened.notes, std::vector<std::string>{session->SelectionHint()});
    const SessionResult typed = session->Type("with-next", "2");
    // Here the edit is refused, not merely without effect: there is no paragraph it could apply
    // to.
    EXPECT_TRUE(typed.refused);
    EXPECT_NE(typed.reason.find("nothing selected"), std::string::npos) << typed.reason;
}

TEST_F(KeepSessionTest, AnAppliedEditGroupsTheParagraphsByTheirChangeAndTheBoxShowsWhatWasStored) {
    // Selections are typed from 1, so "2-4" means indexes 1, 2 and 3 in the groups below.
    ASSERT_FALSE(session->Select("2-4").refused);
    ASSERT_FALSE(session->Open(vellix::ViewKind::kPanel).refused);
    const SessionResult result = session->Type("with-next", "2.9");
    ASSERT_FALSE(result.refused) << result.reason;
    EXPECT_FALSE(result.NothingApplied());
    ASSERT_EQ(result.changes.groups.size(), 2u);
    // Paragraphs are grouped by their whole change, old value included. ¶3 kept 1 before and the
    // two around it shared another value, so the same typed number gives two groups, and a group
    // need not be a continuous run.
    EXPECT_EQ(result.changes.groups[0].paragraphs, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(result.changes.groups[1].paragraphs, (std::vector<std::int32_t>{2}));
    const vellix::SettingChange expected{vellix::KeepSetting::kKeepWithNext, 1, 2};
    EXPECT_EQ(result.changes.groups[1].changes, std::vector<vellix::SettingChange>{expected});
    // The fraction is dropped, not rounded: 2.9 is stored as 2, the box shows the 2, and a note
    // tells the person about the difference.
    EXPECT_EQ(BoxText(kKeepWithNextLinesWidgetID), "2");
    ASSERT_EQ(result.notes.size(), 1u);
    EXPECT_NE(result.notes[0].find("stored as 2"), std::string::npos) << result.notes[0];
    EXPECT_TRUE(session->HasUnsavedChanges());
}

// One edit that must leave the story as it was, with the kind of outcome and the words that
// explain it.
struct OutcomeRow {
    const char* name;
    std::function<SessionResult(KeepSession&)> edit;
    bool refused;
    const char* reason;  // a part of it
};

class SessionOutcome : public testing::TestWithParam<OutcomeRow> {};

TEST_P(SessionOutcome, SaysWhyNothingChanged) {
    const std::size_t memoryBefore = vx::LiveAllocations();
    {
        // Built inside the block and not taken from a fixture, so that the session is gone before
        // the allocations and observers are counted.
        vellix::SessionOptions options;
        options.plugInFolder = VX_PLUGIN_DIR;
        KeepSession session(options);
        // The two paragraphs differ in where they start, which the first row depends on.
        ASSERT_FALSE(session.Select("5-6").refused);
        ASSERT_FALSE(session.Open(vellix::ViewKind::kPanel).refused);
        const SessionResult result = GetParam().edit(session);
        EXPECT_EQ(result.refused, GetParam().refused);
        // In these rows exactly one of the two holds: a refused edit does not count as one that
        // applied nothing, and a front end can tell them apart.
        EXPECT_EQ(result.NothingApplied(), !GetParam().refused);
        EXPECT_TRUE(result.changes.Empty());
        EXPECT_NE(result.reason.find(GetParam().reason), std::string::npos) << result.reason;
    }
    EXPECT_EQ(vx::LiveAllocations(), memoryBefore);
    EXPECT_EQ(vx::AutoAttachedObservers(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rows, SessionOutcome,
                         testing::Values(
                             // Paragraphs 5 and 6 start anywhere and on the next page: the drop-down shows the last.
                             OutcomeRow{"TheShownEntry",
                                        [](KeepSession& s) { return s.Pick("start-para", "on next page"); }, false,
                                        "shown already"},
                             OutcomeRow{"AnEmptyBox", [](KeepSession& s) { return s.Type("with-next", ""); }, false,
                                        "every paragraph carries a number"},
                             OutcomeRow{"TheBoxRefuses", [](KeepSession& s) { return s.Type("with-next", "9"); }, true,
                                        "Enter a value between 0 and 5."},
                             OutcomeRow{"TheWrongKind", [](KeepSession& s) { return s.Type("together", "3"); }, true,
                                        "'together' is a check box: it takes `click`"},
                             OutcomeRow{"NoSuchEntry", [](KeepSession& s) { return s.Pick("start-para", "sideways"); },
                                        true, "1 \u201CAnywhere\u201D, 2 \u201CIn Next Column\u201D"},
                             OutcomeRow{"ALockedStory",
                                        [](KeepSession& s) {
                                            // Locked only now, after the selection and the panel
                                            // are in place, so the refusal comes from the click
                                            // itself.
                                            s.SetLocked(true);
                                            return s.Click("together");
                                        },
                                        true, "the story is locked"}),
                         [](const testing::TestParamInfo<OutcomeRow>& param) { return std::string(param.param.name); });

TEST_F(KeepSessionTest, TheDialogWithoutPreviewWaitsForOkAndOkReportsAllItApplied) {
    ASSERT_FALSE(session->Select("5").refused);
    ASSERT_FALSE(session->Open(vellix::ViewKind::kDialog).refused);
    // Preview is still off, so the 4 stays in the dialog: the edit is accepted, but the story does
    // not have it yet.
    const SessionResult pending = session->Type("with-next", "4");
    EXPECT_TRUE(pending.NothingApplied());
    EXPECT_NE(pending.reason.find("waiting for `ok`"), std::string::npos) << pending.reason;
    // From here on edits made in the dialog reach the story before OK.
    ASSERT_FALSE(session->SetPreview(true).refused);
    ASSERT_FALSE(session->Type("first", "3").refused);
    // True stands for OK. It applies what was waiting and closes the dialog.
    const SessionResult ok = session->Finish(true);
    ASSERT_FALSE(ok.refused) << ok.reason;
    EXPECT_EQ(session->OpenViewKind(), vellix::ViewKind::kNone);
    EXPECT_TRUE(session->HasUnsavedChanges());
    // Both edits are in the one report, the 4 typed before the preview and the 3 typed during it,
    // each told from its value before the dialog: 0 → 4 and 2 → 3.
    EXPECT_EQ(vellix::ChangeLines(ok.changes),
              std::vector<std::string>{"\u00B65: keep with next 0 \u2192 4, lines at start 2 \u2192 3"});
}

}  // namespace
