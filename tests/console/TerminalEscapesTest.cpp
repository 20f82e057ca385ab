// Outside text reaches the terminal with its control characters escaped, through the built
// program: a story's name, texts and styles, a command a person typed, a folder's name, in
// the console, its refusals, the listings of info and the start lines of vellix serve. None
// can clear the screen, retitle the window, hide what follows or show a false address.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

#include <chrono>
#include <filesystem>
#include <fstream>

#include "VellixRun.h"
#include "support/CaseName.h"
#include "support/TestPlatform.h"

namespace {

namespace fs = std::filesystem;

// A name that would clear the screen and retitle the window, a style that hides what follows.
constexpr const char* kStory =
    R"({"name": "Evil\u001b[2J\u001b]0;fake\u0007", "styles": [{"name": "S\u001b[8m"}],)"
    R"( "paragraphs": [{"text": "a\u001b[8mhidden", "style": "S\u001b[8m"}, {"text": "two"}]})";
constexpr const char* kShownName = "Evil\\x1B[2J\\x1B]0;fake\\x07";

class TerminalEscapes : public testing::Test {
protected:
    void SetUp() override {
        fFolder = vxtest::MakeUniqueFolder("vellix-escapes-");
        std::ofstream(Story()) << kStory;
    }
    void TearDown() override { fs::remove_all(fFolder); }
    fs::path Story() const { return fFolder / "story.json"; }
    fs::path fFolder;
};

struct EscapedRun {
    const char* name;
    std::vector<std::string> arguments;  // "{story}" and "{plugins}" stand for the files of the test
    std::string script;
    int exitCode;
    const char* shown;  // in standard output or standard error
    const char* story = kStory;
};

class EscapedRuns : public TerminalEscapes, public testing::WithParamInterface<EscapedRun> {
protected:
    // The built plug-ins in a folder whose name would clear the screen.
    fs::path EscapedPlugIns() {
        if (vxtest::kOnWindows) {
            [] { GTEST_SKIP() << "Windows file names hold no control characters"; }();
            return {};
        }
        const fs::path folder = fFolder / "plug\x1b[2Jins";
        fs::copy(VX_PLUGIN_DIR, folder, fs::copy_options::recursive);
        return folder;
    }
};

TEST_P(EscapedRuns, ShowNoControlCharacter) {
    const EscapedRun& row = GetParam();
    std::ofstream(Story()) << row.story;
    std::vector<std::string> arguments;
    for (const std::string& argument : row.arguments) {
        arguments.push_back(argument == "{story}"     ? Story().string()
                            : argument == "{plugins}" ? EscapedPlugIns().string()
                                                      : argument);
    }
    if (IsSkipped()) return;
    const auto run = vxtest::RunVellixIn(arguments, {row.script});
    EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
    const std::string printed = run.out + run.err;
    EXPECT_NE(printed.find(row.shown), std::string::npos) << row.shown << "\n" << printed;
    EXPECT_EQ(printed.find('\x1b'), std::string::npos) << printed;
}

const std::vector<std::string> kConsole = {"--plugins", VX_PLUGIN_DIR, "console", "--story",
                                           "{story}",   "--script",    "{script}"};

INSTANTIATE_TEST_SUITE_P(
    Outputs, EscapedRuns,
    testing::Values(EscapedRun{"TheStoryListing", kConsole, "story\n", 0, "a\\x1B[8mhidden"},
                    EscapedRun{"TheStylesOfTheListing", kConsole, "story\n", 0, "1 follows S\\x1B[8m"},
                    // Laid out, a control character takes a character's place as a blank.
                    EscapedRun{"TheLayout", kConsole, "layout\n", 0, "a [8mhidden"},
                    // Paragraph 2 keeps with the next by its style: the break before it moves.
                    EscapedRun{
                        "TheLayoutsMarkOfAStyle", kConsole, "layout\n", 0, "kept with next (S\\x1B[8m)",
                        R"({"geometry": {"frames": [1], "linesPerColumn": 2, "charactersPerLine": 40},)"
                        R"( "styles": [{"name": "S\u001b[8m", "keepWithNext": 1}], "paragraphs": [{"text": "one"},)"
                        R"( {"text": "two", "style": "S\u001b[8m"}, {"text": "three"}, {"text": "four"}]})"},
                    EscapedRun{"ARefusalNamingTheStyles", kConsole, "style none\n", 1, "its styles: 1 S\\x1B[8m"},
                    EscapedRun{"ANulByteInACommand", kConsole, std::string("sel\0ect 1\n", 10), 1,
                               "unknown command 'sel\\x00ect'; `help` lists the commands"},
                    EscapedRun{"ATypedEscape", kConsole, "select \x1b[2J\n", 1, "'\\x1B[2J' names no paragraphs"},
                    EscapedRun{"TheFolderInfoLists", {"--plugins", "{plugins}", "info"}, "", 0, "Plug-in folder: "},
                    EscapedRun{"AnOptionWithAnEscape", {"render", "--view", "\x1b[2J", "-o", "-"}, "", 2, "\\x1B[2J"}),
    vxtest::CaseName());

TEST_F(TerminalEscapes, TheConsolesFirstLineAtATerminalNamesTheStoryEscaped) {
    const auto run = vxtest::RunConsoleAtTerminal({"quit\r"}, {"--story", Story().string()});
    if (IsSkipped()) return;
    EXPECT_NE(run.out.find(std::string("Keep Options console on \"") + kShownName + "\""), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(run.out.find("\x1b]0;"), std::string::npos);
}

#ifdef VX_SERVE
// The start lines of vellix serve, until it serves, then Ctrl-C.
std::string ServeStartLines(const fs::path& story) {
    int ends[2] = {-1, -1};
    if (pipe(ends) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(ends[1], STDOUT_FILENO);
        close(ends[0]);
        close(ends[1]);
        execl(VX_VELLIX, VX_VELLIX, "--plugins", VX_PLUGIN_DIR, "serve", "--port", "0", "--story", story.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    std::string lines;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (lines.find("Ctrl-C ends.") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{ends[0], POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) continue;
        char buffer[1024];
        const ssize_t got = read(ends[0], buffer, sizeof buffer);
        if (got <= 0) break;
        lines.append(buffer, static_cast<std::size_t>(got));
    }
    kill(child, SIGINT);
    int status = 0;
    waitpid(child, &status, 0);
    close(ends[0]);
    return lines;
}

TEST_F(TerminalEscapes, ServesStartLinesShowTheStorysNameEscapedAndTheRealAddress) {
    const std::string lines = ServeStartLines(Story());
    EXPECT_EQ(
        lines.rfind(std::string("Serving the Keep Options panel on \"") + kShownName + "\" at\n  http://127.0.0.1:", 0),
        0u)
        << lines;
    EXPECT_EQ(lines.find('\x1b'), std::string::npos) << lines;
}
#endif

}  // namespace
