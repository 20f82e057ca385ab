// The console end to end: the built vellix runs scripts on the sample story, and the
// tests read the state it prints as JSON.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "VellixRun.h"
#include "support/TestPlatform.h"

namespace {

using nlohmann::json;
using vxtest::RunConsole;

// The named control of a `show --json` object.
json Control(const json& view, const std::string& name) {
    // Returns a copy of the first control with that name, so the result does not depend on how
    // long the view lives.
    for (const json& control : view.at("controls")) {
        if (control.at("name") == name) return control;
    }
    // Records the failure without ending the test. The empty object returned next has no members,
    // so a caller's `.at("text")` on it throws instead of giving a value that might happen to
    // match.
    ADD_FAILURE() << "no control " << name << " in " << view.dump();
    return json::object();
}

// The JSON objects a script printed; the script must succeed.
std::vector<json> RunScript(const std::string& script, const std::vector<std::string>& options = {}) {
    // The result holds one object for each `--json` command, in script order; messages such as
    // "Selected 1 paragraph." are not among them. A failed script is recorded by an EXPECT and
    // whatever it printed is still returned, so callers must assert the size before they index.
    const auto run = RunConsole(script, options);
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
    return run.Json();
}

// Takes the number a person types, counted from 1, while the JSON array counts from 0: paragraph 3
// is element 2. Past the last paragraph `.at` throws.
json Paragraph(const json& story, int number) { return story.at("paragraphs").at(number - 1); }

// Paragraph 5 keeps its lines together at start and end, the state in which the first and last
// boxes take typing too, so all seven controls can be expected enabled.
TEST(ConsoleTest, AUniformSelectionShowsItsSettings) {
    const auto state = RunScript("select 5\nopen panel\nshow --json\n");
    ASSERT_EQ(state.size(), 1u);
    const json& view = state[0];
    EXPECT_EQ(view.at("view"), "panel");
    EXPECT_EQ(Control(view, "with-next").at("text"), "0");
    EXPECT_EQ(Control(view, "together").at("state"), "on");
    EXPECT_EQ(Control(view, "all-lines").at("state"), "off");
    EXPECT_EQ(Control(view, "start-end").at("state"), "on");
    EXPECT_EQ(Control(view, "first").at("text"), "2");
    EXPECT_EQ(Control(view, "last").at("text"), "3");
    EXPECT_EQ(Control(view, "start-para").at("text"), "Anywhere");
    for (const char* name : {"with-next", "together", "all-lines", "start-end", "first", "last", "start-para"}) {
        EXPECT_TRUE(Control(view, name).at("enabled")) << name;
    }
}

TEST(ConsoleTest, AMixedSelectionShowsTheMixedStates) {
    // Paragraphs 2 to 4 differ in keep with next and keep lines together.
    const auto state = RunScript("select 2-4\nopen panel\nshow --json\n");
    ASSERT_EQ(state.size(), 1u);
    // Keep with next is 0, 1 and 0 in these paragraphs; the box shows nothing rather than one of
    // the values. A setting they share, as `all-lines` below, shows as it would for one paragraph.
    EXPECT_EQ(Control(state[0], "with-next").at("text"), "");
    EXPECT_EQ(Control(state[0], "together").at("state"), "mixed");
    EXPECT_EQ(Control(state[0], "all-lines").at("state"), "on");
}

// One paragraph of the sample story and the states expected of the controls that depend on
// `together`.
struct TogetherRow {
    const char* name;
    const char* selection;
    const char* together;
    // Covers both `all-lines` and `start-end`, which are enabled or disabled as a pair.
    bool radiosEnabled;
    const char* allLines;
    // Covers the boxes `first` and `last`.
    bool boxesEnabled;
};

class KeepLinesTogetherRow : public testing::TestWithParam<TogetherRow> {};

// The rows spell out a rule of two steps: the radios need `together` on, and the boxes also need
// `all-lines` off. Paragraph 2 shows that a disabled radio still displays its state: `all-lines`
// is on there although it takes no click.
TEST_P(KeepLinesTogetherRow, EnablesTheDependentControls) {
    const TogetherRow& row = GetParam();
    const auto state = RunScript(std::string("select ") + row.selection + "\nopen panel\nshow --json\n");
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(Control(state[0], "together").at("state"), row.together);
    EXPECT_EQ(Control(state[0], "all-lines").at("state"), row.allLines);
    EXPECT_EQ(Control(state[0], "all-lines").at("enabled"), row.radiosEnabled);
    EXPECT_EQ(Control(state[0], "start-end").at("enabled"), row.radiosEnabled);
    EXPECT_EQ(Control(state[0], "first").at("enabled"), row.boxesEnabled);
    EXPECT_EQ(Control(state[0], "last").at("enabled"), row.boxesEnabled);
}

INSTANTIATE_TEST_SUITE_P(Rows, KeepLinesTogetherRow,
                         testing::Values(TogetherRow{"NotTogether", "2", "off", false, "on", false},
                                         TogetherRow{"AllLines", "4", "on", true, "on", false},
                                         TogetherRow{"StartAndEnd", "5", "on", true, "off", true}),
                         [](const testing::TestParamInfo<TogetherRow>& param) {
                             return std::string(param.param.name);
                         });

// Paragraph 5 starts with `start-end` chosen, so clicking `all-lines` must also disable `first`.
// The picked text "In Next Frame" comes back from the story as next-frame, the name used in the
// file.
TEST(ConsoleTest, EditsReachTheSelectedParagraphs) {
    const auto state = RunScript(
        "select 5\nopen panel\nclick all-lines\ntype with-next 3\npick start-para \"In Next Frame\"\n"
        "show --json\nstory --json\n");
    ASSERT_EQ(state.size(), 2u);
    EXPECT_FALSE(Control(state[0], "first").at("enabled"));
    const json paragraph = Paragraph(state[1], 5);
    EXPECT_EQ(paragraph.at("keepAllLines"), true);
    EXPECT_EQ(paragraph.at("keepWithNext"), 3);
    EXPECT_EQ(paragraph.at("start"), "next-frame");
    // The neighbour outside the selection keeps its 0.
    EXPECT_EQ(Paragraph(state[1], 4).at("keepWithNext"), 0);
}

// Follows the start setting of a style from unset, through entry 4, back to unset. Picking 4 first
// makes the later (Ignore) a real change. An unset setting reads as null, both as the drop-down's
// selection and in the story.
TEST(ConsoleTest, AStyleOffersIgnoreAndChoosingItUnsetsTheSetting) {
    const auto state = RunScript(
        "style Heading\nopen panel\nshow --json\npick start-para 4\nshow --json\npick start-para (Ignore)\n"
        "story --json\n");
    ASSERT_EQ(state.size(), 3u);
    EXPECT_TRUE(Control(state[0], "start-para").at("selected").is_null());
    const json entries = Control(state[1], "start-para").at("entries");
    // Must stop the test on a mismatch, because back() on an empty array is undefined.
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries.back(), "(Ignore)");
    const json style = state[2].at("styles").at(0);
    EXPECT_EQ(style.at("name"), "Heading");
    EXPECT_TRUE(style.at("start").is_null());
    // Unsetting the start leaves the style's other settings as they were.
    EXPECT_EQ(style.at("keepWithNext"), 2);
}

TEST(ConsoleTest, ALockedStoryShowsItsSettingsButTakesNoEdit) {
    // The lock is set before the panel opens, so the panel first shows a target that takes no
    // edit.
    const auto state = RunScript("lock\nselect 3\nopen panel\nshow --json\n");
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(Control(state[0], "with-next").at("text"), "1");
    for (const char* name : {"with-next", "together", "start-para"}) {
        EXPECT_FALSE(Control(state[0], name).at("enabled")) << name;
    }
    // Unlocked again, the same panel takes edits: no control stays disabled by the old target.
    const auto unlocked =
        RunScript("lock\nselect 3\nopen panel\nunlock\nshow --json\nselect none\nselect 5\nshow --json\n");
    ASSERT_EQ(unlocked.size(), 2u);
    for (const json& view : unlocked) {
        for (const char* name : {"with-next", "together", "start-para"})
            EXPECT_TRUE(Control(view, name).at("enabled")) << name;
    }
    // Paragraph 5 keeps lines at start and end, so its boxes must be enabled as well once the
    // selection has gone through none.
    EXPECT_TRUE(Control(unlocked[1], "first").at("enabled"));
    const auto refused = RunConsole("lock\nselect 3\nopen panel\nclick together\n");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find(":4: 'together' takes no click"), std::string::npos) << refused.err;
}

TEST(ConsoleTest, TheDialogAppliesOnlyWithPreviewOrOkAndCancelRestores) {
    // Prints the story five times. Paragraph 3 goes from 1 to a pending 4, which `preview on`
    // brings into the story and `ok` keeps. The second dialog therefore opens on 4, previews 2,
    // and `cancel` has to return to 4, the value at its opening, not to the original 1.
    const auto state = RunScript(
        "select 3\nopen dialog\ntype with-next 4\nstory --json\npreview on\nstory --json\nok\nstory --json\n"
        "select 3\nopen dialog\npreview on\ntype with-next 2\nstory --json\ncancel\nstory --json\n");
    ASSERT_EQ(state.size(), 5u);
    EXPECT_EQ(Paragraph(state[0], 3).at("keepWithNext"), 1) << "reached the story without Preview";
    EXPECT_EQ(Paragraph(state[1], 3).at("keepWithNext"), 4) << "Preview shows the pending edit";
    EXPECT_EQ(Paragraph(state[2], 3).at("keepWithNext"), 4) << "OK applies";
    EXPECT_EQ(Paragraph(state[3], 3).at("keepWithNext"), 2);
    EXPECT_EQ(Paragraph(state[4], 3).at("keepWithNext"), 4) << "Cancel restores";
}

TEST(ConsoleTest, TheLocaleTranslatesTheStartEntries) {
    const auto italian = RunScript("select 1\nopen panel\nshow --json\n", {"--locale", "Italian"});
    ASSERT_EQ(italian.size(), 1u);
    // A locale given by name is reported by its number.
    EXPECT_EQ(italian[0].at("locale"), 11);
    EXPECT_EQ(Control(italian[0], "start-para").at("entries").at(2), "Nella cornice successiva");
    // Here the locale is set by number and from within the script, before the panel opens.
    // Paragraph 1 starts anywhere, so the text shown is the French for that entry.
    const auto french = RunScript("locale 4\nselect 1\nopen panel\nshow --json\n");
    ASSERT_EQ(french.size(), 1u);
    EXPECT_EQ(Control(french[0], "start-para").at("text"), "N\u2019importe o\u00F9");
}

TEST(ConsoleTest, AMalformedStoryIsRefusedWithItsPlace) {
    const auto file = vxtest::ProcessTempPath("vellix-broken-story.json");
    // 9 lies outside the accepted 0 to 5. Counted from 1, it stands at column 33 of the second
    // line, which is the 2:33 expected in the message: the place is that of the value, not of its
    // key.
    std::ofstream(file) << "{\"paragraphs\": [\n  {\"text\": \"a\", \"keepWithNext\": 9}\n]}\n";
    const auto run = RunConsole("story\n", {"--story", file.string()});
    std::filesystem::remove(file);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("vellix-broken-story.json:2:33: expected \"keepWithNext\""), std::string::npos) << run.err;
}

TEST(ConsoleTest, AFailingScriptLineStopsTheScriptAndIsNamed) {
    const auto run = RunConsole("select 1\nfrobnicate\nselect 2\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("script.txt:2: unknown command 'frobnicate'"), std::string::npos) << run.err;
    // Compared whole: had `select 2` still run, a second message would follow this one.
    EXPECT_EQ(run.out, "Selected 1 paragraph.\n");
    // A value out of range stops a script just as an unknown command does, unless `--keep-going`
    // is given.
    const auto refused = RunConsole("select 3\nopen panel\ntype with-next 7\n");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find(":3: 'with-next' refused \"7\": Enter a value between 0 and 5."), std::string::npos)
        << refused.err;
}

TEST(ConsoleTest, ASavedStoryReadsBack) {
    const auto file = vxtest::ProcessTempPath("vellix-saved-story.json");
    // Edits and saves in one run; a second run then loads the file, so the value has to pass
    // through it and cannot come from memory.
    RunScript("select 3\nopen panel\ntype with-next 5\nsave " + file.string() + "\n");
    const auto state = RunScript("story --json\n", {"--story", file.string()});
    std::filesystem::remove(file);
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(Paragraph(state[0], 3).at("keepWithNext"), 5);
    // A paragraph that was not edited must also survive the round trip.
    EXPECT_EQ(Paragraph(state[0], 1).at("keepWithNext"), 2);
}

TEST(ConsoleTest, TheLayoutMovesABreakWhenASettingChanges) {
    // Paragraph 8 starts in the next column; anywhere, it follows paragraph 7 in its column.
    const auto state = RunScript("layout --json\nselect 8\nopen panel\npick start-para Anywhere\nlayout --json\n");
    ASSERT_EQ(state.size(), 2u);
    // Element 7 is paragraph 8, and `first` tells where it begins.
    const json before = state[0].at("paragraphs").at(7).at("first");
    const json after = state[1].at("paragraphs").at(7).at("first");
    EXPECT_EQ(before.at("column"), 2);
    EXPECT_EQ(after.at("column"), 1);
}

}  // namespace
