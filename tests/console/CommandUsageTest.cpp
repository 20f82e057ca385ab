// The console's commands check their arguments against the usage that `help` shows: a line
// that does not fit is refused with that usage, and every example that `help` gives fits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "VellixRun.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using vxtest::RunConsole;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(CommandUsageTest, ALineThatDoesNotFitTheUsageIsRefusedWithIt) {
    const struct {
        const char* line;
        const char* refusal;
    } cases[] = {
        {"open window", "usage: open panel|dialog"},
        {"open", "usage: open panel|dialog"},
        {"open panel dialog", "usage: open panel|dialog"},
        {"preview maybe", "usage: preview on|off"},
        {"story --xml", "usage: story [--json]"},
        {"layout --json --json", "usage: layout [--json]"},
        {"type with-next", "usage: type CONTROL TEXT"},
        {"select", "usage: select N|N-M|N,M,...|all|none"},
        {"locale 1 2", "usage: locale [CODE|NAME]"},
        {"close now", "usage: close"},
        {"help open close", "usage: help [COMMAND]"},
        // Another name of a command is refused by the name typed, and is no topic of help.
        {"exit now", "usage: exit"},
        {"help exit", "no command 'exit'; `help` lists the commands"},
        {"quit! now", "usage: quit!"},
    };
    std::string script;
    for (const auto& mistake : cases) script += std::string(mistake.line) + "\n";
    const auto run = RunConsole(script, {"--keep-going"});
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> refusals = Lines(run.err);
    ASSERT_EQ(refusals.size(), std::size(cases)) << run.err;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string ending = ":" + std::to_string(i + 1) + ": " + cases[i].refusal;
        EXPECT_TRUE(refusals[i].ends_with(ending)) << refusals[i] << "\nexpected the end " << ending;
    }
    EXPECT_EQ(run.out, "");
}

TEST(CommandUsageTest, EveryExampleOfHelpFitsItsUsage) {
    const auto listing = RunConsole("help\n");
    ASSERT_EQ(listing.exitCode, 0) << listing.err;
    std::vector<std::string> names;
    for (const std::string& line : Lines(listing.out)) {
        if (line.size() > 2 && line.starts_with("  ") && line[2] != ' ')
            names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    ASSERT_GE(names.size(), 20u) << listing.out;
    std::string topics;
    for (const std::string& name : names) topics += "help " + name + "\n";
    const auto help = RunConsole(topics);
    ASSERT_EQ(help.exitCode, 0) << help.err;
    std::vector<std::string> examples;
    for (const std::string& line : Lines(help.out)) {
        if (line.starts_with("example: ")) examples.push_back(line.substr(9));
    }
    ASSERT_EQ(examples.size(), names.size()) << help.out;
    // Each example runs on its own on the sample story, in a folder of its own for what
    // `save` writes; some are refused for the state they meet, none for their arguments.
    const vxtest::ScratchFolder folder(fs::temp_directory_path() / ("vellix-examples-" + std::to_string(getpid())));
    const fs::path before = fs::current_path();
    fs::current_path(folder.Path());
    for (const std::string& example : examples) {
        const auto run = RunConsole(example + "\n");
        EXPECT_EQ(run.err.find("usage:"), std::string::npos) << example << ": " << run.err;
        EXPECT_EQ(run.err.find("unknown command"), std::string::npos) << example << ": " << run.err;
    }
    fs::current_path(before);
}

}  // namespace
