// Every subcommand whose standard output cannot be written fails with a message, instead of
// reporting success for output that went nowhere; the same run to a file succeeds.
#include <gtest/gtest.h>

#include <filesystem>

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

TEST(ConsoleScript, ADirectoryIsRefused) {
    const auto run = vxtest::RunVellix(WithPlugIns({"console", "--script", VX_PLUGIN_DIR}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, std::string("vellix: ") + VX_PLUGIN_DIR + ": cannot open the script: it is a directory\n");
}

}  // namespace
