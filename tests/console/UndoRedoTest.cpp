// Undo and redo end to end, through the built program: each action of a person is one step,
// a dialog's OK with all that Preview showed before it included, a Cancel none; undo and
// redo say what they took back and what that changed, the panel shows it at once, and an
// undo back to the saved story leaves nothing unsaved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "VellixRun.h"
#include "support/CaseName.h"
#include "support/TestPlatform.h"

namespace {

using vxtest::RunConsole;

// Chapter and Part follow Heading, which keeps 2 lines with the next; "two" keeps 1 itself.
constexpr const char* kStory = R"({"name": "Undo", "styles": [{"name": "Heading", "keepWithNext": 2}],
  "paragraphs": [{"text": "Chapter", "style": "Heading"}, {"text": "one"}, {"text": "two", "keepWithNext": 1},
                 {"text": "Part", "style": "Heading"}]})";

using UndoRow = vxtest::ScriptRow;

// The fixture keeps no state of its own. Each row gets a freshly written story and a new vellix
// process, so no undo step can reach from one row into the next.
class UndoRedo : public testing::TestWithParam<UndoRow> {};

// Runs one row: the story is written, the console plays the row's script on it, and the captured
// output is compared after the process has ended. What undo did is judged by what the console
// prints, and by what `quit` or `story --json` say afterwards.
TEST_P(UndoRedo, TakesBackOneStepAtATime) {
    const UndoRow& row = GetParam();
    // The row's name is part of the file name, so rows need different names to keep their stories
    // apart.
    const auto story = vxtest::ProcessTempPath(std::string("undo-") + row.name + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before vellix opens it.
    std::ofstream(story) << kStory;
    // The options are added after `--script {script}`, so the command line ends in `--story` and
    // the path.
    const auto run = RunConsole(row.script, {"--story", story.string()});
    // The run has ended by now and its texts are held in `run`, so the file can go before the
    // checks.
    std::filesystem::remove(story);
    // An empty last list in a row is a check too: standard error must then be empty. That is how a
    // plain `quit` shows that nothing is unsaved, since the row that undoes past its save expects
    // the warning about lost changes there.
    vxtest::ExpectTold(run, row);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, UndoRedo,
    testing::Values(
        UndoRow{"AnEditAndThePanelShowsItAtOnce",
                "select 2-3\nopen panel\ntype with-next 3\nundo\nshow --json\nquit\n",
                0,
                {"Undid \u201Ctype with-next 3\u201D.\n\u00B62: keep with next 3 \u2192 0\n"
                 "\u00B63: keep with next 3 \u2192 1\n",
                 R"("name":"with-next","text":"")"},
                {},
                {}},
        UndoRow{"TheDialogsOkWithPreviewIsOneStep",
                "select 3\nopen dialog\npreview on\ntype with-next 4\nclick together\nok\nundo\nundo\n",
                0,
                {"Undid the dialog's OK.\n\u00B63: keep with next 4 \u2192 1, keep lines together yes \u2192 no\n"
                 "nothing applied: nothing to undo\n"},
                {},
                {}},
        UndoRow{"TheDialogsOkWithoutPreview",
                "select 2\nopen dialog\ntype with-next 5\nok\nundo\n",
                0,
                {"Undid the dialog's OK.\n\u00B62: keep with next 5 \u2192 0\n"},
                {},
                {}},
        UndoRow{"ACancelLeavesNoStep",
                "select 1\nopen dialog\npreview on\ntype with-next 4\ncancel\nundo\nstory --json\nquit\n",
                0,
                {"Restored the story and closed the dialog.\n\u00B61: keep with next 4 \u2192 2\n",
                 "nothing applied: nothing to undo\n",
                 // Chapter follows its style in keep with next again, and nothing is unsaved.
                 R"("index":1,"keepAllLines":true,"keepFirst":2,"keepLast":2,"keepTogether":false,"keepWithNext":2,)"
                 R"("own":[])"},
                {},
                {}},
        UndoRow{"AStylesEditBringsBackItsParagraphs",
                "style Heading\nopen panel\ntype with-next 4\nundo\n",
                0,
                {"Undid \u201Ctype with-next 4\u201D.\n\u00B61, 4: keep with next 4 \u2192 2\n"
                 "style Heading: keep with next 4 \u2192 2\n"},
                {},
                {}},
        UndoRow{
            "RedoDoesItAgain",
            "select 2\nopen panel\nclick together\npick start-para next-page\nundo\nundo\nredo\nredo\nredo\nquit!\n",
            0,
            {"Redid \u201Cclick together\u201D.\n\u00B62: keep lines together no \u2192 yes\n"
             "Redid \u201Cpick start-para next-page\u201D.\n\u00B62: start anywhere \u2192 next-page\n"
             "nothing applied: nothing to redo\n"},
            {},
            {}},
        UndoRow{"ANewEditDropsWhatThereWasToRedo",
                "select 2\nopen panel\ntype with-next 2\nundo\ntype with-next 3\nredo\nundo\nundo\n",
                0,
                {"nothing applied: nothing to redo\nUndid \u201Ctype with-next 3\u201D.\n"
                 "\u00B62: keep with next 3 \u2192 0\nnothing applied: nothing to undo\n"},
                {},
                {}},
        UndoRow{"AResetIsAStep",
                "select 1-2\nopen panel\ntype with-next 5\nreset with-next\nundo\nquit!\n",
                0,
                {"\u00B61\u20132: keep with next follows the style again.\n",
                 "Undid \u201Creset with-next\u201D.\n\u00B61: keep with next 2 \u2192 5\n"
                 "\u00B62: keep with next 0 \u2192 5\n"},
                {},
                {}},
        UndoRow{"BackToTheSavedStoryLeavesNothingUnsaved",
                "select 2\nopen panel\ntype with-next 2\nsave\ntype with-next 4\nclick together\nundo\nundo\nquit\n",
                0,
                {"Undid \u201Ctype with-next 4\u201D."},
                {},
                {}},
        UndoRow{"PastTheSavedStoryIsUnsavedAgain",
                "select 2\nopen panel\ntype with-next 2\nsave\nundo\nquit\n",
                0,
                {"Undid \u201Ctype with-next 2\u201D."},
                {},
                {"the story's unsaved changes are lost"}},
        UndoRow{"RefusedWhileTheStoryIsLocked",
                "select 2\nopen panel\ntype with-next 2\nlock\nundo\n",
                1,
                {},
                {"Undid"},
                {":5: the story is locked; `unlock` it first"}},
        UndoRow{"RefusedWhileTheDialogIsOpen",
                "select 2\nopen dialog\nredo\n",
                1,
                {},
                {},
                {":3: 'redo' waits until the dialog is closed: 'ok' or 'cancel' it first"}},
        UndoRow{"AfterUnlockingItWorksAgain",
                "select 2\nopen panel\ntype with-next 2\nlock\nunlock\nundo\nquit\n",
                0,
                {"Undid \u201Ctype with-next 2\u201D.\n\u00B62: keep with next 2 \u2192 0\n"},
                {},
                {}}),
    vxtest::CaseName());

}  // namespace
