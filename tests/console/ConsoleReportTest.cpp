// What the console tells a person, end to end through the built program: every edit says
// what it changed in the story or why nothing was applied, every refusal names its cause,
// scripts can go on past a refusal, and work is not lost by accident.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "VellixRun.h"
#include "support/TestPlatform.h"

namespace {

using vxtest::RunConsole;

// One script for the console and what must come of it. The tables fill the fields by position, so
// a new field belongs at the end or every row has to change.
struct ConsoleRow {
    const char* name;
    const char* script;
    // Handed to RunConsole beside the script, such as --keep-going or a locale.
    std::vector<std::string> options;
    // In the tables below 1 goes with a refused line, also when --keep-going lets the script run
    // on. An edit that applies nothing and a warning about unsaved changes both leave it at 0.
    int exitCode;
    // Parts are looked for one by one and their order is not checked. Where lines must follow each
    // other directly, a row joins them with a line break in one part, as the first row of Edits
    // does for paragraphs 2, 4 and 3.
    std::vector<std::string> out;  // each a part of the output
    // Left empty, it demands an empty error output, whereas an empty list for the output demands
    // nothing.
    std::vector<std::string> err;  // each a part of the error output
};

// Holds no state of its own; the suites Edits, Refusals, SelectionAndPicking, ScriptsAndLeaving
// and Drawing all feed their rows to the one test body below.
class ConsoleTells : public testing::TestWithParam<ConsoleRow> {};

TEST_P(ConsoleTells, WhatHappened) {
    const ConsoleRow& row = GetParam();
    const auto run = RunConsole(row.script, row.options);
    // A mismatch prints both outputs, since the cause of a wrong exit code may stand in either of
    // them.
    EXPECT_EQ(run.exitCode, row.exitCode) << run.out << run.err;
    // Each search starts again at the beginning of the output, so two parts may match in any
    // order, or even overlap.
    for (const std::string& part : row.out) EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
    for (const std::string& part : row.err) EXPECT_NE(run.err.find(part), std::string::npos) << part << "\n" << run.err;
    // This is why rows that leave the story changed end with `quit!`: a plain `quit`, or the end
    // of the script, would put the warning about unsaved changes on the error output and fail a
    // row that expects none.
    if (row.err.empty()) {
        EXPECT_EQ(run.err, "");
    }
}

// Passed to each suite of rows as its name generator. Googletest needs the names to be unique
// within a suite and free of spaces and punctuation, which is why the rows are named in one run of
// words.
std::string Name(const testing::TestParamInfo<ConsoleRow>& param) { return param.param.name; }

// Each edit says what it changed, or that nothing was applied and why.
INSTANTIATE_TEST_SUITE_P(
    Edits, ConsoleTells,
    testing::Values(ConsoleRow{"AnAppliedEditGroupsTheParagraphs",
                               "select 2-4\nopen panel\ntype with-next 2\nquit!\n",
                               {},
                               0,
                               {"\u00B62, 4: keep with next 0 \u2192 2\n\u00B63: keep with next 1 \u2192 2\n"},
                               {}},
                    // Paragraphs 5 and 6 start anywhere and on the next page; the drop-down shows the last.
                    ConsoleRow{"RePickingTheShownEntry",
                               "select 5-6\nopen panel\npick start-para 4\n",
                               {},
                               0,
                               {"nothing applied: \u201COn Next Page\u201D is the entry shown already"},
                               {}},
                    ConsoleRow{"PickingAnywhereOnAStyleThatLeavesItUnset",
                               "style Heading\nopen panel\npick start-para 1\n",
                               {},
                               0,
                               {"nothing applied: the drop-down applies an entry only when it differs"},
                               {}},
                    ConsoleRow{"AFractionIsStoredWholeAndTheBoxShowsIt",
                               "select 3\nopen panel\ntype with-next 2.5\nshow --json\nquit!\n",
                               {},
                               0,
                               {"\u00B63: keep with next 1 \u2192 2\n", "\"2.5\" is stored as 2",
                                "\"name\":\"with-next\",\"text\":\"2\""},
                               {}},
                    ConsoleRow{
                        "AnEmptyBoxOnParagraphs",
                        "select 3\nopen panel\ntype with-next \"\"\nshow --json\n",
                        {},
                        0,
                        {"nothing applied: an empty box applies nothing", "\"name\":\"with-next\",\"text\":\"1\""},
                        {}},
                    ConsoleRow{"TheSameValueAgain",
                               "select 3\nopen panel\ntype with-next 1\n",
                               {},
                               0,
                               {"nothing applied: keep with next is 1 already"},
                               {}},
                    ConsoleRow{"TheDialogWithoutPreviewWaitsForOk",
                               "select 3\nopen dialog\ntype with-next 4\nok\nquit!\n",
                               {},
                               0,
                               {"nothing applied: waiting for `ok`",
                                "Applied the dialog's settings and closed it.\n\u00B63: keep with next 1 \u2192 4\n"},
                               {}},
                    // A style's box turns mixed only when a turn-off comes right after a turn-on.
                    ConsoleRow{"AClickTurnsAStylesBoxOff",
                               "style Heading\nopen panel\nclick together\nshow\nquit!\n",
                               {"--no-color"},
                               0,
                               {"style Heading: keep lines together yes \u2192 no\n", "[ ] Keep L"},
                               {}},
                    ConsoleRow{"CancelTellsWhatItRestored",
                               "select 3\nopen dialog\npreview on\ntype with-next 4\ncancel\n",
                               {},
                               0,
                               {"Restored the story and closed the dialog.\n\u00B63: keep with next 4 \u2192 1\n"},
                               {}}),
    Name);

// Every refusal names its cause, and the script stops there.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ConsoleTells,
    testing::Values(
        ConsoleRow{"ALockedStory",
                   "lock\nselect 3\nopen panel\nclick together\n",
                   {},
                   1,
                   {},
                   {":4: 'together' takes no click: the story is locked; `unlock` it first"}},
        ConsoleRow{"DisabledByKeepLinesTogether",
                   "select 2\nopen panel\nclick start-end\n",
                   {},
                   1,
                   {},
                   {":3: 'start-end' takes no click: \u201CKeep Lines Together\u201D is off"}},
        ConsoleRow{"DisabledByAllLines",
                   "select 4\nopen panel\ntype first 3\n",
                   {},
                   1,
                   {},
                   {"'first' takes no typing: the lines at start and end count only with \u201CAt "
                    "Start/End of Paragraph\u201D chosen"}},
        ConsoleRow{"NothingSelected",
                   "select none\nopen panel\ntype with-next 2\n",
                   {},
                   1,
                   {"nothing selected; `select` paragraphs first"},
                   {"'with-next' takes no typing: nothing selected; `select` paragraphs first"}},
        ConsoleRow{"TypingIntoACheckBox",
                   "select 3\nopen panel\ntype together 3\n",
                   {},
                   1,
                   {},
                   {"'together' is a check box: it takes `click`, not `type`"}},
        ConsoleRow{"ClickingAnEditBox",
                   "select 3\nopen panel\nclick with-next\n",
                   {},
                   1,
                   {},
                   {"'with-next' is an edit box: it takes `type`, not `click`"}},
        ConsoleRow{
            "AnOpenView", "open panel\nopen panel\n", {}, 1, {}, {":2: the panel is open already; `close` it first"}}),
    Name);

// The console starts on a selection, and picking takes texts in any case and the story
// file's names.
INSTANTIATE_TEST_SUITE_P(
    SelectionAndPicking, ConsoleTells,
    testing::Values(ConsoleRow{"StartsOnTheFirstParagraph",
                               "open panel\nstory --json\n",
                               {},
                               0,
                               {"\"selection\":{\"items\":[1],\"kind\":\"paragraphs\"}"},
                               {}},
                    ConsoleRow{"ShownTextInAnyCase",
                               "select 8\nopen panel\npick start-para 'in NEXT frame'\nquit!\n",
                               {},
                               0,
                               {"\u00B68: start next-column \u2192 next-frame\n"},
                               {}},
                    ConsoleRow{
                        "TranslatedTextInAnyCase",
                        "select 8\nopen panel\npick start-para 'P\u00C5 N\u00C6STE SIDE MED ULIGE SIDETAL'\nquit!\n",
                        {"--locale", "Danish"},
                        0,
                        {"\u00B68: start next-column \u2192 next-odd-page\n"},
                        {}},
                    ConsoleRow{"TheStoryFileName",
                               "select 8\nopen panel\npick start-para next-even-page\nquit!\n",
                               {},
                               0,
                               {"\u00B68: start next-column \u2192 next-even-page\n"},
                               {}},
                    ConsoleRow{"NoMatchListsTheEntries",
                               "select 8\nopen panel\npick start-para sideways\n",
                               {},
                               1,
                               {},
                               {"'start-para' has no entry 'sideways'; its entries: 1 \u201CAnywhere\u201D, 2 \u201CIn "
                                "Next Column\u201D, 3 \u201CIn Next Frame\u201D"}},
                    ConsoleRow{"HelpForOneCommand",
                               "help pick\n",
                               {},
                               0,
                               {"usage: pick CONTROL N|TEXT\n", "counting from 1",
                                "example: pick start-para next-odd-page\n", "CONTROL: start-para"},
                               {}}),
    Name);

// Scripts can go on past refusals, and leaving with unsaved changes is said.
INSTANTIATE_TEST_SUITE_P(
    ScriptsAndLeaving, ConsoleTells,
    testing::Values(
        ConsoleRow{
            "KeepGoingNamesEachRefusalAndGoesOn",
            "select 3\nopen panel\ntype with-next 7\nclick with-next\ntype with-next 4\nquit!\n",
            {"--keep-going"},
            1,
            {"\u00B63: keep with next 1 \u2192 4\n"},
            {":3: 'with-next' refused \"7\": Enter a value between 0 and 5.\n", ":4: 'with-next' is an edit box"}},
        ConsoleRow{"QuitWithUnsavedChangesWarns",
                   "select 3\nopen panel\ntype with-next 4\nquit\n",
                   {},
                   0,
                   {},
                   {"the story's unsaved changes are lost; `save` them, or end with `quit!`"}},
        ConsoleRow{"TheEndOfTheScriptWithUnsavedChangesWarns",
                   "select 3\nopen panel\ntype with-next 4\n",
                   {},
                   0,
                   {},
                   {"the story's unsaved changes are lost"}},
        ConsoleRow{
            "QuitBangLeavesWithoutAWord", "select 3\nopen panel\ntype with-next 4\nquit!\nstory\n", {}, 0, {}, {}},
        ConsoleRow{"ChangedBackIsNothingUnsaved",
                   "select 3\nopen panel\ntype with-next 4\ntype with-next 1\nquit\n",
                   {},
                   0,
                   {},
                   {}}),
    Name);

// The drawings in the terminal and as pictures, and what the locale message says.
INSTANTIATE_TEST_SUITE_P(Drawing, ConsoleTells,
                         testing::Values(ConsoleRow{"ALongEntryIsShortenedBeforeTheArrow",
                                                    "select 10\nopen dialog\nshow\n",
                                                    {"--locale", "Danish", "--no-color"},
                                                    0,
                                                    {"[P\u00E5 n\u00E6ste side med ulige si\u2026\u25BE]"},
                                                    {}},
                                         // Paragraph 5 keeps with no line: after the empty box of
                                         // the differing paragraphs the box shows 0 again.
                                         ConsoleRow{"ABoxEmptiedForDifferingParagraphsShowsTheNextValue",
                                                    "select 1\nopen panel\nselect 2-4\nselect 5\nshow\n",
                                                    {"--no-color"},
                                                    0,
                                                    {"Next: [     0] lines"},
                                                    {}},
                                         ConsoleRow{"TheLabelsOfDisabledBoxesAreDim",
                                                    "select 2\nopen panel\nshow\n",
                                                    {"--color"},
                                                    0,
                                                    {"\x1b[2m\x1b[4mS\x1b[24mtart:\x1b[22m", "\x1b[2mlines\x1b[22m"},
                                                    {}},
                                         ConsoleRow{
                                             "ALocaleWithoutALanguage",
                                             "locale 5\nlocale Finnish\n",
                                             {},
                                             0,
                                             {"Locale 5 (English texts).\n",
                                              "Locale 13 (Finnish).\nthe start paragraph entries are translated"},
                                             {}}),
                         Name);

// Columns of a line as a terminal shows it: combining marks and colour codes take none.
std::size_t TerminalColumns(const std::string& line) {
    // Walks the bytes of UTF-8 text and counts those that begin a visible character. An underlined
    // S, sent as "S" and the two bytes of U+0332, is three bytes and one column; the four bytes of
    // "\x1b[2m" add nothing. U+0332 is the one combining mark left out of the count, and any other
    // character counts as one column, so a drawing that used wide characters would need more here.
    std::size_t columns = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Plain char may be signed; the cast gives the byte as 0 to 255 for the tests that follow.
        const auto byte = static_cast<unsigned char>(line[i]);
        // A colour code runs from the escape byte to its closing 'm'. The inner loop stops on that
        // 'm' and the outer loop steps past it. A code that is never closed takes the rest of the
        // line, and the bound on i ends both loops.
        if (byte == 0x1b) {
            while (i < line.size() && line[i] != 'm') ++i;
        } else if ((byte & 0xC0) != 0x80 && line.compare(i, 2, "\u0332") != 0) {
            ++columns;
        }
    }
    return columns;
}

// The parameter is a locale code, given to the program as text.
class EveryLocale : public testing::TestWithParam<int> {};

TEST_P(EveryLocale, DrawsThePanelAndTheDialogInEightyColumns) {
    // Paragraph 10 starts on the next odd page, the longest entry of the drop-down, so it presses
    // hardest on the width. The panel has to be closed first because the console refuses to open a
    // second view. Colour is switched on so that the codes are in the lines and have to be left
    // out of the count.
    const auto run = RunConsole("select 10\nopen panel\nshow\nclose\nopen dialog\nshow\n",
                                {"--locale", std::to_string(GetParam()), "--color"});
    // Stops here on failure, since the widths of a half-finished run would say nothing.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::size_t drawn = 0;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(TerminalColumns(line), 80u) << line;
        // Counts the lines that hold a vertical box edge, which is how a drawing is told from the
        // console's other messages.
        drawn += line.find("\u2502") != std::string::npos ? 1 : 0;
    }
    // Guards the loop above, which would pass without checking anything if no view were drawn.
    EXPECT_GT(drawn, 20u) << run.out;
    // The same two letters are expected in each locale, so the button's text must stay as it is
    // when other texts are translated.
    EXPECT_NE(run.out.find("OK"), std::string::npos) << "the dialog is drawn whole:\n" << run.out;
}

// Range leaves out its end, so this runs codes 1 to 13, the same span that the command line names
// when it refuses an unknown locale. A new locale has to be added here by raising the 14.
INSTANTIATE_TEST_SUITE_P(Locales, EveryLocale, testing::Range(1, 14), [](const testing::TestParamInfo<int>& param) {
    return "Locale" + std::to_string(param.param);
});

TEST(EightyColumnsTest, HelpAndTheStoryListingFit) {
    // Takes in the list of commands, the help on one command and the story listing with several
    // paragraphs selected, so that the marks of a selection are part of the measured lines.
    const auto run = RunConsole("help\nhelp style\nselect 2-4\nstory\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(TerminalColumns(line), 80u) << line;
    // Shows that the help on `style` was really printed, and so was among the lines just measured.
    EXPECT_NE(run.out.find("Controls: with-next"), std::string::npos) << run.out;

    // A paragraph of a style whose every setting is its own and at its widest, marked so.
    const auto file = vxtest::ProcessTempPath("vellix-eighty-styled.json");
    // The stream is a temporary that is destroyed at the end of this statement, which writes out
    // and closes the file before the console is started on it. Giving the stream a name would
    // leave the text in its buffer unless it were closed by hand.
    std::ofstream(file) << R"({"styles": [{"name": "A style named at some length"}], "paragraphs": [
      {"text": "A paragraph of a style that sets each of its keep options", "style": "A style named at some length",
       "keepWithNext": 5, "keepTogether": true, "keepAllLines": false, "keepFirst": 50, "keepLast": 50,
       "start": "next-even-page"}]})";
    const auto styled = RunConsole("select 1\nstory\n", {"--story", file.string()});
    // Removed before the assertion below, which leaves the test when it fails and would leave the
    // file behind.
    std::filesystem::remove(file);
    ASSERT_EQ(styled.exitCode, 0) << styled.err;
    // The star marks a setting that is the paragraph's own. Finding it directly before the line
    // break shows that the last column is printed in full, and that the line does not keep to 80
    // columns by being cut.
    EXPECT_NE(styled.out.find("next-even-page*\n"), std::string::npos) << styled.out;
    std::istringstream styledLines(styled.out);
    for (std::string line; std::getline(styledLines, line);) EXPECT_LE(TerminalColumns(line), 80u) << line;
}

// Three things must agree: a picture with no --select, a picture of paragraph 1, and the selection
// a fresh console reports. If one default is changed, the others have to follow.
TEST(ViewPictureTest, RenderStartsOnTheSelectionTheConsoleStartsOn) {
    const std::vector<std::string> render = {"--plugins", VX_PLUGIN_DIR, "render", "--view", "panel", "-o", "-"};
    // A copy with the selection added at its end, so the two runs differ in that option and in
    // nothing else.
    std::vector<std::string> first = render;
    first.insert(first.end(), {"--select", "1"});
    const auto unselected = vxtest::RunVellix(render);
    ASSERT_EQ(unselected.exitCode, 0) << unselected.err;
    // The pictures are compared whole, so the drawing must come out the same on each run for the
    // same input; a time or a random id in it would break this.
    EXPECT_EQ(unselected.out, vxtest::RunVellix(first).out);
    const auto console = RunConsole("story --json\n");
    // Ties the 1 used above to the console's own report; the comparison of pictures alone would
    // not notice if the console began to start elsewhere.
    EXPECT_NE(console.out.find("\"selection\":{\"items\":[1],\"kind\":\"paragraphs\"}"), std::string::npos)
        << console.out;
}

TEST(ViewPictureTest, ALongEntryStopsShortOfTheArrowAndDisabledLabelsAreGrey) {
    // Paragraph 2 does not keep its lines together, which disables the boxes for the lines at its
    // start and end. Their labels are expected in grey and in English, although the locale is
    // Finnish.
    const auto run = vxtest::RunVellix(
        {"--plugins", VX_PLUGIN_DIR, "render", "--view", "dialog", "--locale", "Finnish", "--select", "2", "-o", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Paragraph 2 starts anywhere; paragraph 10 on the next odd page, the longest entry.
    EXPECT_NE(run.out.find("fill=\"#999\"><tspan text-decoration=\"underline\">S</tspan>tart:</text>"),
              std::string::npos)
        << run.out;
    // The same view on paragraph 10, whose entry is too long for the drop-down.
    const auto odd = vxtest::RunVellix(
        {"--plugins", VX_PLUGIN_DIR, "render", "--view", "dialog", "--locale", "Finnish", "--select", "10", "-o", "-"});
    // The full entry must be absent, which an empty picture would satisfy as well; the search that
    // follows settles that by asking for the shortened text.
    EXPECT_EQ(odd.out.find("Seuraavalla parittomalla sivulla"), std::string::npos);
    // The entry has 32 characters, of which 26 are kept before the ellipsis. The tag marks on both
    // sides make sure that nothing else stands in the same piece of text.
    EXPECT_NE(odd.out.find(">Seuraavalla parittomalla s\u2026</text>"), std::string::npos) << odd.out;
    // The group's title interrupts its box's edge: a patch of the background behind it.
    const std::string background = "fill=\"#ececec\"";
    // One patch of this colour is not enough, so the second search begins one past the first
    // match. If there is no match at all, npos plus one wraps to 0, the search runs over the whole
    // text again, finds nothing, and the check still fails.
    const std::size_t first = odd.out.find(background);
    EXPECT_NE(odd.out.find(background, first + 1), std::string::npos) << odd.out;
}

// The counterpart of QuitWithUnsavedChangesWarns: the same edit and the same plain `quit`, with a
// `save` between them that must take the warning away.
TEST(ConsoleSaveTest, ASavedStoryLeavesWithoutAWarning) {
    // The path is made for this process, so that test programs running side by side do not write
    // over each other's file.
    const auto file = vxtest::ProcessTempPath("vellix-report-saved.json");
    const auto run = RunConsole("select 3\nopen panel\ntype with-next 4\nsave " + file.string() + "\nquit\n");
    std::filesystem::remove(file);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    // An empty error output alone would not show that `save` did its work, so its own message is
    // asked for too.
    EXPECT_NE(run.out.find("Saved the story to "), std::string::npos) << run.out;
}

TEST(ConsoleTerminalTest, CtrlCCancelsTheLineAndTheConsoleGoesOn) {
    // Each text is a piece of typing, with \r for the Enter key and \x03 for Ctrl-C. The first has
    // no Enter, so it is still being edited when it is cancelled. `quit` comes twice because at a
    // terminal the first one only warns about unsaved changes, whereas in a script a single `quit`
    // warns and leaves.
    const auto run = vxtest::RunConsoleAtTerminal(
        {"type with-next 5", "\x03", "open panel\r", "type with-next 3\r", "quit\r", "quit\r"});
    // A skip raised inside a helper ends that helper and not the test, so the test has to return
    // by itself before it looks at an empty result.
    if (testing::Test::IsSkipped()) return;
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // Shows that the cancelled text was dropped from the line: had it stayed, this command would
    // have been joined to the end of it and not understood.
    EXPECT_NE(run.out.find("Opened the Keep Options panel"), std::string::npos) << run.out;
    // The cancelled line never ran: with-next went from 2 to 3, not to 5.
    EXPECT_EQ(run.out.find("\u2192 5"), std::string::npos) << run.out;
    // Paragraph 1 is the selection at the start and keeps with 2 lines there. Had the cancelled
    // line been applied, the change would read from 5 to 3.
    EXPECT_NE(run.out.find("\u00B61: keep with next 2 \u2192 3"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Unsaved changes: `save` them, or `quit` again to leave without saving."), std::string::npos)
        << run.out;
}

TEST(ConsoleTerminalTest, EndOfInputWithUnsavedChangesAsksOnce) {
    // \x04 is Ctrl-D, the end of input. The first one meets an unsaved change and brings the
    // question, and the second one leaves.
    const auto run = vxtest::RunConsoleAtTerminal({"open panel\r", "type with-next 3\r", "\x04", "\x04"});
    if (testing::Test::IsSkipped()) return;
    EXPECT_EQ(run.exitCode, 0) << run.out;
    const std::string question = "Unsaved changes: `save` them";
    const std::size_t asked = run.out.find(question);
    // Has to stop the test: with no match, the position plus one would wrap to 0, and the search
    // below would find nothing and pass.
    ASSERT_NE(asked, std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(question, asked + 1), std::string::npos) << "asked twice:\n" << run.out;
}

}  // namespace
