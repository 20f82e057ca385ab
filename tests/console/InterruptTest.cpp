// Ctrl-C at the console's terminal never loses the person's work: while a command runs it
// stops the command and the session goes on; at an empty prompt it ends the session only
// the second time in a row, as `quit` does, unsaved changes asked about first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "VellixRun.h"
#include "support/CaseName.h"
#include "support/TestPlatform.h"

namespace {

namespace fs = std::filesystem;
using vxtest::TerminalKey;

constexpr const char* kHint = "(Ctrl-C again at an empty prompt, or `quit`, ends the session.)";
constexpr const char* kUnsaved = "Unsaved changes: `save` them, or `quit` again to leave without saving.";
constexpr const char* kStopped = "error: interrupted: the command stopped";

struct CtrlC {
    const char* name;
    std::vector<TerminalKey> keys;
    std::vector<std::string> shown;  // parts of what the terminal shows, in this order
    std::vector<std::string> notShown;
};

class Interrupt : public testing::TestWithParam<CtrlC> {
protected:
    // A story whose layout runs to thousands of pages, a line a paragraph.
    static void SetUpTestSuite() {
        std::ofstream story(StoryFile());
        story << R"({"paragraphs": [)";
        for (int i = 0; i < 100'000; ++i) story << (i ? "," : "") << R"({"text": "a paragraph of a line"})";
        story << "]}";
    }
    static void TearDownTestSuite() { fs::remove(StoryFile()); }
    static fs::path StoryFile() { return vxtest::ProcessTempPath("interrupted-story.json"); }
};

TEST_P(Interrupt, NeverLosesTheSession) {
    const auto run = vxtest::RunConsoleAtTerminal(GetParam().keys, {"--story", StoryFile().string()});
    if (IsSkipped()) return;
    EXPECT_EQ(run.exitCode, 0) << run.out.substr(0, 2000);
    std::size_t at = 0;
    for (const std::string& part : GetParam().shown) {
        const std::size_t found = run.out.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << " after " << at << " in:\n" << run.out.substr(0, 2000);
        at = found + part.size();
    }
    for (const std::string& part : GetParam().notShown) EXPECT_EQ(run.out.find(part), std::string::npos) << part;
}

const std::vector<TerminalKey> kEdit = {{"select 1\r"}, {"open panel\r"}, {"type with-next 2\r"}};

std::vector<TerminalKey> AfterAnEdit(std::vector<TerminalKey> keys) {
    keys.insert(keys.begin(), kEdit.begin(), kEdit.end());
    return keys;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Interrupt,
    testing::Values(
        CtrlC{"StopsALongLayoutAndTheSessionGoesOn",
              AfterAnEdit({{"layout\r"}, {"\x03", "Page 2, frame 1"}, {"type with-next 3\r"}, {"quit\r"}, {"quit\r"}}),
              {"Page 2, frame 1", kStopped, "\u00B61: keep with next 2 \u2192 3", kUnsaved},
              {"Page 4000, frame 1"}},
        CtrlC{"TwiceAtAnEmptyPromptEndsTheSessionAsQuitDoes",
              AfterAnEdit({{"\x03"}, {"\x03"}, {"\x03"}, {"\x03"}}),
              {kHint, kUnsaved, kHint},
              {}},
        CtrlC{"OnceAtAnEmptyPromptAndTheSessionGoesOn",
              {{"\x03"}, {"open panel\r"}, {"quit\r"}},
              {kHint, "Opened the Keep Options panel"},
              {}}),
    vxtest::CaseName());

}  // namespace
