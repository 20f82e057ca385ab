// The console keeps its layout from one `layout` to the next and composes it again where the
// story changed: after each kind of edit, the layout it shows is the one a fresh run of the
// saved story composes whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "VellixRun.h"
#include "support/TestPlatform.h"

namespace {

using vxtest::RunConsole;

// Columns of four lines. Title follows Heading, which keeps with next 2, and sets the same
// itself; Body keeps its lines together. Title lands at the foot of the first column, so its
// keep with next moves it to the next one. Chapters two and three start a page, where a
// layout composed again from an edit before them meets the old one; Body reaches past them,
// and through Lead, which is based on it, to the last page but one, where it keeps Lead's
// lines together on the next.
constexpr const char* kStory = R"({
  "geometry": {"frames": [1], "linesPerColumn": 4, "charactersPerLine": 28},
  "styles": [
    {"name": "Heading", "keepWithNext": 2},
    {"name": "Body", "keepTogether": true},
    {"name": "Lead", "basedOn": "Body"}
  ],
  "paragraphs": [
    {"text": "one two three four five six seven eight nine ten eleven twelve thirteen fourteen", "style": "Body"},
    {"text": "Title", "style": "Heading", "keepWithNext": 2},
    {"text": "one two three four five six seven eight nine ten eleven twelve thirteen fourteen", "style": "Body"},
    {"text": "a closing paragraph of two lines, or about that"},
    {"text": "and one more"},
    {"text": "Chapter two", "style": "Heading", "start": "next-page"},
    {"text": "one two three four five six seven eight nine ten eleven twelve thirteen fourteen", "style": "Body"},
    {"text": "the end"},
    {"text": "Chapter three", "style": "Heading", "start": "next-page"},
    {"text": "a paragraph of two lines, or about that many"},
    {"text": "one two three four five six seven eight nine ten eleven twelve thirteen fourteen", "style": "Lead"},
    {"text": "the very end"}
  ]
})";

struct EditRow {
    const char* name;
    const char* edit;  // console commands between the first `layout --json` and the last
    bool changesTheLayout;
};

void PrintTo(const EditRow& row, std::ostream* out) { *out << row.name; }

class KeptLayout : public testing::TestWithParam<EditRow> {};

TEST_P(KeptLayout, IsTheWholeCompositionOfTheEditedStory) {
    const EditRow& row = GetParam();
    const auto story = vxtest::ProcessTempPath(std::string("vellix-kept-layout-") + row.name + ".json");
    const auto saved = vxtest::ProcessTempPath(std::string("vellix-kept-layout-saved-") + row.name + ".json");
    std::ofstream(story) << kStory;
    const auto edited =
        RunConsole(std::string("layout --json\n") + row.edit + "layout --json\nsave " + saved.string() + "\nquit\n",
                   {"--story", story.string()});
    const auto fresh = RunConsole("layout --json\n", {"--story", saved.string()});
    std::filesystem::remove(story);
    std::filesystem::remove(saved);
    ASSERT_EQ(edited.exitCode, 0) << edited.out << edited.err;
    ASSERT_EQ(fresh.exitCode, 0) << fresh.out << fresh.err;
    const auto layouts = edited.Json();
    ASSERT_GE(layouts.size(), 2u) << edited.out;
    ASSERT_EQ(fresh.Json().size(), 1u) << fresh.out;
    EXPECT_EQ(layouts.back(), fresh.Json().front());
    EXPECT_EQ(layouts.back() != layouts.front(), row.changesTheLayout) << layouts.front() << "\n" << layouts.back();
}

std::string Name(const testing::TestParamInfo<EditRow>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Edits, KeptLayout,
    testing::Values(
        EditRow{"AParagraphsSetting", "select 2\nopen panel\ntype with-next 0\nclose\n", true},
        EditRow{"AStylesSettingReachesItsParagraphs", "style Body\nopen panel\ntype with-next 1\nclose\n", true},
        // Mixed, then on, then off: one write of the run, reaching past both chapters' starts.
        EditRow{"ARunOfParagraphs", "select 1-11\nopen panel\nclick together\nclick together\nclose\n", true},
        EditRow{"AStylesEditReachesTheStylesBasedOnIt", "style Body\nopen panel\nclick together\nclose\n", true},
        // The value in effect stays 2: only the style that the break names changes.
        EditRow{"AResetThatKeepsTheValue", "select 2\nreset with-next\n", true},
        // The layout shown while Preview writes differs; Cancel gives the story back.
        EditRow{"APreviewCancelled", "select 1-3\nopen dialog\npreview on\ntype with-next 0\nlayout --json\ncancel\n",
                false},
        EditRow{"NoEdit", "select 4\nlock\nunlock\n", false},
        EditRow{"AnEditUndone", "select 2\nopen panel\ntype with-next 0\nlayout --json\nundo\n", false},
        EditRow{"AnUndoneEditRedone",
                "select 2\nopen panel\ntype with-next 0\nlayout --json\nundo\nlayout --json\nredo\n", true},
        // A paragraph's edit and then a style's, between layouts and after the last.
        EditRow{"AParagraphsThenAStylesEdits",
                "select 7\nopen panel\ntype with-next 1\nlayout --json\nselect 4\ntype with-next "
                "1\nstyle Body\nclick together\n",
                true}),
    Name);

}  // namespace
