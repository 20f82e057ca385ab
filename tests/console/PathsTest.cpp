// File names as people have them, with letters beyond ASCII, blanks and quotes, go through
// the program unchanged wherever a path goes: the plug-in folder, the story file, the file
// a story is saved to, a console script, a library to list and the picture render writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "VellixRun.h"
#include "support/TestPlatform.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A path as one word of a console command: in double quotes, with its quotes escaped.
std::string ConsoleWord(const fs::path& path) {
    std::string word = "\"";
    for (const char c : path.string()) {
        if (c == '"' || c == '\\') word += '\\';
        word += c;
    }
    return word + "\"";
}

class NamedFolder : public testing::Test {
protected:
    void SetUp() override {
        if (vxtest::kOnWindows) GTEST_SKIP() << vxtest::kNoByteNames;
        fs::remove_all(root);
        fs::create_directories(plugIns);
        for (const std::string& library : {vxtest::LibraryFile("Scrivel"), vxtest::LibraryFile("Corvalle")}) {
            fs::copy_file(fs::path(VX_PLUGIN_DIR) / library, plugIns / library);
        }
    }
    void TearDown() override { fs::remove_all(root); }

    const fs::path root = fs::temp_directory_path() / ("vellix-paths-" + std::to_string(getpid()));
    const fs::path folder = root / "n\u00E4 \u00F6 \"double\" 'single'";
    const fs::path plugIns = folder / "plugins";
};

TEST_F(NamedFolder, HoldsThePlugInsTheStoryAndWhatIsWritten) {
    const auto info = vxtest::RunVellix({"--plugins", plugIns.string(), "info"});
    EXPECT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("resource file: " + (plugIns / vxtest::LibraryFile("Corvalle")).string()),
              std::string::npos)
        << info.out;

    // Saved to a new file there, then opened from it, changed in the dialog and saved again.
    const fs::path story = folder / "St\u00F6ry 'one'.json";
    const auto saved = vxtest::RunVellix({"--plugins", plugIns.string(), "console", "--script", "{script}"},
                                         "save " + ConsoleWord(story) + "\n");
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    ASSERT_TRUE(fs::exists(story)) << saved.out;
    const auto edited =
        vxtest::RunVellix({"--plugins", plugIns.string(), "console", "--story", story.string(), "--script", "{script}"},
                          "select 5\nopen dialog\ntype with-next 3\nok\nsave\n");
    ASSERT_EQ(edited.exitCode, 0) << edited.err;
    const fs::path script = folder / "Skript \u00FC.txt";
    std::ofstream(script) << "story --json\n";
    const auto reread = vxtest::RunVellix(
        {"--plugins", plugIns.string(), "console", "--story", story.string(), "--script", script.string()});
    ASSERT_EQ(reread.exitCode, 0) << reread.err;
    ASSERT_EQ(reread.Json().size(), 1u) << reread.out;
    EXPECT_EQ(reread.Json()[0].at("paragraphs").at(4).at("keepWithNext"), 3) << reread.out;

    const auto listing = vxtest::RunVellix({"resources", (plugIns / "Corvalle.so").string()});
    EXPECT_EQ(listing.exitCode, 0) << listing.err;
    EXPECT_NE(listing.out.find("name \"kCorvalle\""), std::string::npos) << listing.out;

    const fs::path picture = folder / "Bild \u00E4.svg";
    const auto render = vxtest::RunVellix({"--plugins", plugIns.string(), "render", "--story", story.string(), "--view",
                                           "dialog", "-o", picture.string()});
    ASSERT_EQ(render.exitCode, 0) << render.err;
    EXPECT_NE(ReadFile(picture).find("<svg"), std::string::npos);
}

}  // namespace
