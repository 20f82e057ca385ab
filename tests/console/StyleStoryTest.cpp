// Paragraph styles end to end, through the built program: a paragraph follows its style,
// and the styles it is based on, in what it does not set itself; the panel shows and
// applies what is in effect; a style's edit reaches every paragraph that follows it, on the
// page too; `reset` takes an override back; saving keeps the style names and only what
// paragraphs set themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "VellixRun.h"
#include "support/TestPlatform.h"

namespace {

using vxtest::RunConsole;

// Title follows Heading, which is based on Base; Body text follows Base and overrides its
// keep lines together. In a column of four lines, Title lands on the first page's third
// line unless something keeps it with the next paragraph's first lines.
constexpr const char* kStyledStory = R"({
  "geometry": {"frames": [1], "linesPerColumn": 4, "charactersPerLine": 28},
  "styles": [
    {"name": "Base", "keepTogether": true, "keepFirst": 3},
    {"name": "Heading", "basedOn": "Base", "keepFirst": 4},
    {"name": "Loose"}
  ],
  "paragraphs": [
    {"text": "one two three four five six seven eight nine ten"},
    {"text": "Title", "style": "Heading"},
    {"text": "body text that runs over a few lines, more than two", "style": "Base", "keepTogether": false}
  ]
})";

std::filesystem::path WriteStory(const std::string& name, const std::string& text) {
    const auto file = vxtest::ProcessTempPath(name);
    std::ofstream(file) << text;
    return file;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

using StyleRow = vxtest::ScriptRow;

class StyledStory : public testing::TestWithParam<StyleRow> {};

TEST_P(StyledStory, Tells) {
    const StyleRow& row = GetParam();
    const auto file = WriteStory(std::string("vellix-styled-") + row.name + ".json", kStyledStory);
    const auto run = RunConsole(row.script, {"--story", file.string()});
    std::filesystem::remove(file);
    vxtest::ExpectTold(run, row);
}

std::string Name(const testing::TestParamInfo<StyleRow>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, StyledStory,
    testing::Values(
        // Title sets nothing: keep lines together from Base through Heading, the lines at
        // start from Heading itself, the rest the defaults.
        StyleRow{"AParagraphFollowsItsStyleChain",
                 "story --json\n",
                 0,
                 {R"("index":2,"keepAllLines":true,"keepFirst":4,"keepLast":2,"keepTogether":true,"keepWithNext":0,)"
                  R"("own":[],"start":"anywhere","style":"Heading")",
                  R"("basedOn":"Base","keepAllLines":null,"keepFirst":4,)"},
                 {},
                 {}},
        StyleRow{"WhatAParagraphSetsItselfOverridesItsStyle",
                 "story\n",
                 0,
                 {"    3  body text that r\u2026 0         no*      yes       3     2    anywhere\n",
                  ">   1  one two three fo\u2026 0         no       yes       2     2    anywhere\n",
                  "  \u00B63 follows Base\n  \u00B62 follows Heading, which is based on Base\n",
                  "* the paragraph's own setting"},
                 {},
                 {}},
        // The panel on Title shows what is in effect; typing writes Title's own setting,
        // and the style keeps its own.
        StyleRow{"ThePanelShowsAndAppliesTheSettingsInEffect",
                 "select 2\nopen panel\nshow --json\ntype with-next 1\nstory --json\nquit!\n",
                 0,
                 {R"("name":"together","state":"on")", R"("name":"first","text":"4")",
                  "\u00B62: keep with next 0 \u2192 1\n",
                  R"("index":2,"keepAllLines":true,"keepFirst":4,"keepLast":2,"keepTogether":true,"keepWithNext":1,)"
                  R"("own":["keepWithNext"])",
                  R"("basedOn":"Base","keepAllLines":null,"keepFirst":4,)"},
                 {},
                 {}},
        // Heading leaves keep lines together to Base: the panel on Heading shows it unset,
        // not Base's value, as a style's panel shows only what the style sets.
        StyleRow{
            "ThePanelOnAStyleShowsItsOwnSettings",
            "style Heading\nopen panel\nshow --json\n",
            0,
            {R"("name":"together","state":"mixed")", R"("name":"first","text":"4")", R"("name":"with-next","text":"")"},
            {},
            {}},
        // Heading's keep with next moves Title to the next page; the report names the
        // paragraph that changed in effect, and the layout names the style.
        StyleRow{"AStyleEditMovesABreak",
                 "layout\nstyle Heading\nopen panel\ntype with-next 2\nlayout\nlayout --json\nquit!\n",
                 0,
                 {"\u2502  \u2193 kept with next (Heading)  \u2502", "\u00B62: keep with next 0 \u2192 2\n",
                  "style Heading: keep with next unset \u2192 2\n",
                  R"("causes":[{"paragraph":2,"rule":"keepWithNext","style":"Heading"}])"},
                 {},
                 {}},
        StyleRow{"AnEditOfABaseReachesTheStylesBasedOnIt",
                 "style Base\nopen panel\ntype with-next 1\nquit!\n",
                 0,
                 {"\u00B62\u20133: keep with next 0 \u2192 1\n", "style Base: keep with next unset \u2192 1\n"},
                 {},
                 {}},
        StyleRow{"ResetTakesTheOverrideBack",
                 "select 3\nreset together\nreset together\nstory\nquit!\n",
                 0,
                 {"\u00B63: keep lines together follows the style again.\n\u00B63: keep lines together no \u2192 yes\n",
                  "nothing applied: the selected paragraphs follow their style in keep lines together already",
                  ">   3  body text that r\u2026 0         yes      yes       3     2    anywhere\n"},
                 {},
                 {}},
        StyleRow{"ResetRefusesAStyleAndAControlWithoutSetting",
                 "style Heading\nreset with-next\n",
                 1,
                 {},
                 {},
                 {"`reset` takes back paragraphs' own settings"}},
        // OK writes what the dialog changed, not what Title shows from its style.
        StyleRow{"TheDialogLeavesWhatItDidNotChangeToTheStyle",
                 "select 2\nopen dialog\nclick together\nok\nstory --json\nquit!\n",
                 0,
                 {R"("index":2,"keepAllLines":true,"keepFirst":4,"keepLast":2,"keepTogether":false,"keepWithNext":0,)"
                  R"("own":["keepTogether"])"},
                 {},
                 {}}),
    Name);

TEST(StyledStoryFile, SavingKeepsTheStyleNamesAndOnlyWhatParagraphsSetThemselves) {
    const auto file = WriteStory("vellix-styled-saved.json", kStyledStory);
    const auto run = RunConsole("select 2\nopen panel\ntype with-next 1\nselect 3\nreset together\nsave\n",
                                {"--story", file.string()});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string saved = ReadFile(file);
    EXPECT_NE(saved.find(R"({"text":"Title","style":"Heading","keepWithNext":1})"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("style":"Base"})"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"({"name":"Heading","basedOn":"Base","keepWithNext":null,)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"({"text":"one two three four five six seven eight nine ten","keepWithNext":0,)"),
              std::string::npos)
        << "a paragraph of no style carries every setting, as before\n"
        << saved;

    const auto reread = RunConsole("story --json\n", {"--story", file.string()});
    std::filesystem::remove(file);
    EXPECT_NE(reread.out.find(R"("keepWithNext":1,"own":["keepWithNext"],"start":"anywhere","style":"Heading")"),
              std::string::npos)
        << reread.out;
}

TEST(StyledStoryFile, AFaultyStyleNameIsRefusedWhereItStands) {
    const struct {
        const char* what;
        const char* text;
        const char* message;
    } cases[] = {
        {"an unknown style", R"({"paragraphs": [{"text": "a"}, {"text": "b", "style": "Nope"}]})",
         ":1:55: paragraph 2: there is no style named \"Nope\""},
        {"an unknown base",
         "{\"styles\": [{\"name\": \"A\"},\n {\"name\": \"B\", \"basedOn\": \"C\"}], \"paragraphs\": []}",
         ":2:27: style 2: there is no style named \"C\""},
        {"a loop of bases",
         "{\"styles\": [{\"name\": \"A\", \"basedOn\": \"B\"},\n {\"name\": \"B\", \"basedOn\": \"A\"}],\n"
         " \"paragraphs\": []}",
         ":1:38: style 1: the style \"A\" is based, through \"basedOn\", on itself"},
        {"two styles of one name",
         "{\"styles\": [{\"name\": \"A\", \"keepFirst\": 3},\n {\"name\": \"A\"}],\n"
         " \"paragraphs\": [{\"text\": \"a\", \"style\": \"A\"}]}",
         ":2:11: style 2: the name \"A\" is style 1's already"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const auto file = WriteStory("vellix-faulty-styles.json", test.text);
        const auto run = RunConsole("story\n", {"--story", file.string()});
        std::filesystem::remove(file);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(std::string("vellix-faulty-styles.json") + test.message), std::string::npos) << run.err;
    }
}

}  // namespace
