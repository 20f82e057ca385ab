// The dialog owns its session: while it is open, a command that would change what it
// edits or what the story holds is refused with its reason and changes nothing, and the
// dialog then ends as it would have: Cancel and close restore exactly what Preview wrote.
#include <gtest/gtest.h>

#include <sstream>

#include "console/ConsoleSession.h"
#include "session/StoryBinding.h"
#include "stories/StoryFile.h"

namespace {

using Words = std::vector<std::string>;

// Joins the story's head and its contents in the text form of a story file, so that one string
// comparison shows a change in either.
std::string StoryText(vellix::ConsoleSession& session) {
    vellix::Document& document = session.CurrentDocument();
    return vellix::FormatStory(vellix::HeadOf(document), document.GetStory().Contents());
}

class DialogSession : public testing::Test {
protected:
    // Options() is static because it runs here before any member has been built.
    DialogSession() : session(Options()) {}
    void TearDown() override {
        // The counts are held against those taken once the session was built, so what the session
        // itself keeps alive is no leak.
        EXPECT_EQ(Accounting().LiveObjects(), objects) << "objects leaked";
        EXPECT_EQ(Accounting().OutstandingReferences(), references) << "references leaked";
    }
    static vellix::ConsoleOptions Options() {
        vellix::ConsoleOptions options;
        options.plugInFolder = VX_PLUGIN_DIR;
        return options;
    }
    const vellix::ObjectAccounting& Accounting() { return session.App().Objects().Accounting(); }
    void Run(const Words& words) { session.Execute(words, out); }
    // Runs a command that must be refused; returns why.
    std::string Refusal(const Words& words) {
        // Only a ConsoleError counts as a refusal; an exception of another type passes through and
        // fails the test.
        try {
            Run(words);
        } catch (const vellix::ConsoleError& error) {
            return error.what();
        }
        // This failure does not stop the test; the empty string returned then fails the caller's
        // comparison too.
        ADD_FAILURE() << words.front() << " was not refused";
        return {};
    }

    // The session must stay declared before the two counts: members are built in this order, and
    // both counts are read through it.
    vellix::ConsoleSession session;
    std::ostringstream out;
    const std::size_t objects = Accounting().LiveObjects();
    const std::size_t references = Accounting().OutstandingReferences();
};

struct Interruption {
    const char* name;
    Words command;
    Words ending;  // "cancel" or "close"
};

class DialogInterruption : public DialogSession, public testing::WithParamInterface<Interruption> {};

TEST_P(DialogInterruption, IsRefusedAndTheEndingRestoresWhatPreviewWrote) {
    Run({"select", "2"});
    const std::string before = StoryText(session);
    Run({"open", "dialog"});
    Run({"preview", "on"});
    Run({"type", "with-next", "4"});
    const std::string previewed = StoryText(session);
    // Without a visible change by Preview, the restoring checked at the end would prove nothing.
    ASSERT_NE(previewed, before);

    // Only the command's first word is quoted: {"select", "3"} gives "'select' waits until the
    // dialog is closed...".
    EXPECT_EQ(Refusal(GetParam().command),
              "'" + GetParam().command.front() + "' waits until the dialog is closed: 'ok' or 'cancel' it first");
    EXPECT_EQ(StoryText(session), previewed);

    Run(GetParam().ending);
    EXPECT_EQ(StoryText(session), before);
}

// Each name becomes part of a test's name, so it must be unique and hold only letters, digits or
// underscores. The save case names a folder that should not exist, yet the reason expected is
// still the open dialog.
INSTANTIATE_TEST_SUITE_P(
    Commands, DialogInterruption,
    testing::Values(Interruption{"SelectThenCancel", {"select", "3"}, {"cancel"}},
                    Interruption{"SelectThenClose", {"select", "none"}, {"close"}},
                    Interruption{"StyleThenClose", {"style", "Heading"}, {"close"}},
                    Interruption{"LockThenCancel", {"lock"}, {"cancel"}},
                    Interruption{"UnlockThenCancel", {"unlock"}, {"cancel"}},
                    Interruption{"SaveThenCancel", {"save", "/nonexistent/story.json"}, {"cancel"}}),
    [](const testing::TestParamInfo<Interruption>& param) { return std::string(param.param.name); });

TEST_F(DialogSession, OkOnALockedStoryIsRefusedAndCancelEndsTheDialog) {
    // Locking comes first, since an open dialog refuses 'lock'.
    Run({"lock"});
    Run({"select", "2"});
    const std::string before = StoryText(session);
    Run({"open", "dialog"});
    Run({"preview", "on"});
    EXPECT_EQ(Refusal({"ok"}), "the story is locked, so OK would apply nothing; 'cancel' closes the dialog");
    Run({"cancel"});
    EXPECT_EQ(StoryText(session), before);
    // The second 'cancel' is refused, which shows that the first one closed the dialog after the
    // refused 'ok' had left it open.
    EXPECT_EQ(Refusal({"cancel"}), "'cancel' needs the dialog open");
}

TEST_F(DialogSession, OkWithNothingSelectedSaysNothingWasApplied) {
    Run({"select", "none"});
    const std::string before = StoryText(session);
    Run({"open", "dialog"});
    // Drops what 'select' and 'open' printed, so that the comparison sees the answer to 'ok'
    // alone.
    out.str("");
    Run({"ok"});
    EXPECT_EQ(out.str(), "Closed the dialog; nothing is selected, so nothing was applied.\n");
    EXPECT_EQ(StoryText(session), before);
}

}  // namespace
