// Every subcommand whose standard output cannot be written fails with a message, instead of
// reporting success for output that went nowhere; the same run to a file succeeds. Output
// whose reader stopped reading (`| head -1`) is such output too, not a signal that ends the
// program without a word. And input that cannot be read fails the console, instead of
// ending it as if the script were done.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "VellixRun.h"
#include "support/TestPlatform.h"

namespace {

struct Run {
    const char* name;
    std::vector<std::string> arguments;
    const char* script;
};

// The built plug-ins for every subcommand that loads them; resources reads the file it is
// given and takes no plug-in folder.
std::vector<std::string> WithPlugIns(std::vector<std::string> arguments) {
    if (arguments.front() != "resources") arguments.insert(arguments.begin(), {"--plugins", VX_PLUGIN_DIR});
    return arguments;
}

class LostOutput : public testing::TestWithParam<Run> {};

TEST_P(LostOutput, FailsWithAMessage) {
    if (vxtest::kOnWindows) GTEST_SKIP() << "Windows has no device that refuses every write, as /dev/full does";
    const auto written = vxtest::RunVellix(WithPlugIns(GetParam().arguments), GetParam().script);
    EXPECT_EQ(written.exitCode, 0) << written.err;
    EXPECT_FALSE(written.out.empty());
    const auto lost = vxtest::RunVellix(WithPlugIns(GetParam().arguments), GetParam().script, "/dev/full");
    EXPECT_EQ(lost.exitCode, 1);
    EXPECT_NE(lost.err.find("vellix: cannot write to standard output"), std::string::npos) << lost.err;
}

TEST_P(LostOutput, IntoAPipeThatNoOneReadsFailsWithAMessage) {
    const auto lost = vxtest::RunVellixIntoClosedPipe(WithPlugIns(GetParam().arguments), GetParam().script);
    if (IsSkipped()) return;
    EXPECT_EQ(lost.exitCode, 1) << lost.err;
    EXPECT_EQ(lost.err.rfind("vellix: cannot write to standard output: ", 0), 0u) << lost.err;
    EXPECT_EQ(std::count(lost.err.begin(), lost.err.end(), '\n'), 1) << lost.err;
}

const std::string kCorvalle = std::string(VX_PLUGIN_DIR) + "/" + vxtest::LibraryFile("Corvalle");

INSTANTIATE_TEST_SUITE_P(
    Subcommands, LostOutput,
    testing::Values(Run{"Info", {"info"}, ""}, Run{"ConsoleScript", {"console", "--script", "{script}"}, "story\n"},
                    Run{"ConsoleStandardInput", {"console", "--select", "2", "--open", "panel"}, ""},
                    Run{"Resources", {"resources", kCorvalle}, ""},
                    Run{"RawResource", {"resources", kCorvalle, "--raw", "119", "1"}, ""},
                    Run{"Render", {"render", "--view", "panel", "-o", "/dev/null"}, ""},
                    Run{"RenderToStandardOutput", {"render", "--view", "panel", "-o", "-"}, ""}),
    [](const testing::TestParamInfo<Run>& param) { return std::string(param.param.name); });

// Input that fails as it is read: the console stops with the reason and exit code 1, and the
// rest of the script (its save) is not taken for done.
struct UnreadableInput {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    const char* error;
};

class UnreadableConsoleInput : public testing::TestWithParam<UnreadableInput> {};

TEST_P(UnreadableConsoleInput, FailsWithTheReason) {
    if (vxtest::kOnWindows) GTEST_SKIP() << "Windows has no such files to read";
    const auto run = vxtest::RunVellixIn(WithPlugIns(GetParam().arguments), {"", GetParam().input});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, std::string("vellix: ") + GetParam().error + "\n");
}

INSTANTIATE_TEST_SUITE_P(Inputs, UnreadableConsoleInput,
                         testing::Values(UnreadableInput{"StandardInputADirectory",
                                                         {"console"},
                                                         "/",
                                                         "standard input:1: cannot read the line: Is a directory"},
                                         UnreadableInput{"AScriptOfUnreadableBytes",
                                                         {"console", "--script", "/proc/self/mem"},
                                                         "",
                                                         "/proc/self/mem:1: cannot read the line: Input/output error"}),
                         [](const testing::TestParamInfo<UnreadableInput>& param) { return param.param.name; });

// A line is held to its limit as it is read: 300 MB without a line end, under a limit of
// 100 MB of memory, is refused with its length, and the next line is read.
TEST(ConsoleScript, AnEndlessLineIsRefusedAsItIsRead) {
    if (const std::string why = vxtest::MemoryLimitUnusable(); !why.empty()) GTEST_SKIP() << why;
    const std::filesystem::path script = vxtest::ProcessTempPath("endless-line.txt");
    {
        // Without a line end, and sparse: it costs the disk nothing.
        std::ofstream(script) << "select ";
        std::filesystem::resize_file(script, 300'000'000);
        std::ofstream(script, std::ios::app) << "\nselect 2\n";
    }
    const auto run = vxtest::RunVellixIn(WithPlugIns({"console", "--script", script.string(), "--keep-going"}),
                                         {.memoryKiB = 100'000});
    std::filesystem::remove(script);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "vellix: " + script.string() + ":1: the line has 300000000 bytes; a command line has at most 8192\n");
    EXPECT_EQ(run.out, "Selected 1 paragraph.\n");
}

TEST(ConsoleScript, ADirectoryIsRefused) {
    const auto run = vxtest::RunVellix(WithPlugIns({"console", "--script", VX_PLUGIN_DIR}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, std::string("vellix: ") + VX_PLUGIN_DIR + ": cannot open the script: it is a directory\n");
}

}  // namespace
