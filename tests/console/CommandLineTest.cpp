// The program's command line as people expect it of a tool with subcommands: help on the
// whole and on one subcommand, unknown subcommands named, --version, the shared options on
// either side of the subcommand, "-o -" for standard output, and no option dropped silently.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VellixRun.h"
#include "support/TestPlatform.h"

namespace {

using vxtest::RunVellix;

#ifdef VX_SERVE
// Rows below paste this list into messages that are compared whole, so its wording, order and
// commas must match what the program prints. A build with VX_SERVE has one more name, between
// console and render.
const std::string kSubcommands = "the subcommands are help, info, resources, console, serve, render, convert";
#else
const std::string kSubcommands = "the subcommands are help, info, resources, console, render, convert";
#endif
const std::string kCorvalle = std::string(VX_PLUGIN_DIR) + "/" + vxtest::LibraryFile("Corvalle");

// One command line that the program must turn down, and the texts that its answer is put together
// from.
struct Refusal {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::vector<std::string> arguments;
    // Written without the "vellix: " in front and the line break behind, which the test adds.
    std::string message;  // the first line on standard error
    // Joined straight onto "vellix help", so a topic brings its own leading space: " info" gives
    // 'vellix help info', and "" gives 'vellix help' for a line on which no known subcommand was
    // found.
    const char* helpTopic;
};

class Refused : public testing::TestWithParam<Refusal> {};

TEST_P(Refused, WithOneLineAndWhereHelpIs) {
    const auto run = RunVellix(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    // Several rows ask for a picture with "-o -"; nothing may reach standard output before the
    // refusal.
    EXPECT_EQ(run.out, "");
    // Compares the whole error output, so an extra warning or a second message fails the row.
    EXPECT_EQ(run.err,
              "vellix: " + GetParam().message + "\nTry 'vellix help" + GetParam().helpTopic + "' for usage.\n");
}

// A shared option is tried on both sides of info because either place must lead to the same
// refusal. In UnknownAfterASharedOption the folder after --plugins must be taken as that option's
// value, so that 'infos' is the word named.
INSTANTIATE_TEST_SUITE_P(
    Usage, Refused,
    testing::Values(Refusal{"NoSubcommand", {}, "a subcommand is required; " + kSubcommands, ""},
                    Refusal{"UnknownSubcommand", {"foo"}, "'foo' is not a vellix subcommand; " + kSubcommands, ""},
                    Refusal{"UnknownAfterASharedOption",
                            {"--plugins", VX_PLUGIN_DIR, "infos"},
                            "'infos' is not a vellix subcommand; " + kSubcommands,
                            ""},
                    Refusal{
                        "HelpOnAnUnknown", {"help", "foo"}, "'foo' is not a vellix subcommand; " + kSubcommands, ""},
                    Refusal{"InfoTakesNoLocaleAfter",
                            {"info", "--locale", "3"},
                            "info lists the plug-ins as they load and takes no --locale",
                            " info"},
                    Refusal{"InfoTakesNoLocaleBefore",
                            {"--locale", "German", "info"},
                            "info lists the plug-ins as they load and takes no --locale",
                            " info"},
                    Refusal{"ResourcesTakesNoPlugInFolder",
                            {"resources", kCorvalle, "--plugins", VX_PLUGIN_DIR},
                            "resources reads the FILE it is given and takes no --plugins",
                            " resources"},
                    Refusal{"LayoutTakesNoView",
                            {"render", "--layout", "--view", "dialog", "-o", "-"},
                            "render --layout draws the story's pages and takes no --view",
                            " render"},
                    Refusal{"LayoutTakesNoSelection",
                            {"render", "--layout", "--select", "2", "-o", "-"},
                            "render --layout draws the story's pages and takes no --select",
                            " render"},
                    Refusal{"LayoutTakesNoLocale",
                            {"--locale", "3", "render", "--layout", "-o", "-"},
                            "render --layout draws the story's pages and takes no --locale",
                            " render"},
                    Refusal{"UnknownLocale",
                            {"render", "--locale", "Klingon", "-o", "-"},
                            "no locale 'Klingon': use a code from 1 to 13 or a language name",
                            " render"},
                    Refusal{"ExtraWord", {"info", "extra"}, "the following argument was not expected: extra", " info"}),
    [](const testing::TestParamInfo<Refusal>& row) { return std::string(row.param.name); });

TEST(VellixCommandLine, HelpListsTheSubcommandsAndDescribesEach) {
    const auto overall = RunVellix({"help"});
    EXPECT_EQ(overall.exitCode, 0) << overall.err;
    EXPECT_NE(overall.out.find("Usage: vellix [OPTIONS] SUBCOMMAND"), std::string::npos) << overall.out;
    // The line break and two spaces before the name, and the space after it, tie the match to the
    // start of an entry; a bare "render" could also be found inside some description.
    for (const char* name : {"info", "resources", "console", "render"}) {
        EXPECT_NE(overall.out.find(std::string("\n  ") + name + " "), std::string::npos) << name << overall.out;
    }
    // The details are checked on one spelling; equality carries them over to the other.
    EXPECT_EQ(RunVellix({"--help"}).out, overall.out);

    const auto render = RunVellix({"help", "render"});
    EXPECT_EQ(render.exitCode, 0) << render.err;
    EXPECT_NE(render.out.find("Usage: vellix render [OPTIONS]"), std::string::npos) << render.out;
    EXPECT_NE(render.out.find("-o,--output"), std::string::npos) << render.out;
    EXPECT_NE(render.out.find("--locale"), std::string::npos) << render.out;
    EXPECT_EQ(RunVellix({"render", "--help"}).out, render.out);
}

TEST(VellixCommandLine, VersionNamesTheProgramAndItsVersion) {
    const auto run = RunVellix({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    // The whole output is compared, so the line must end in one line break and have nothing after
    // it.
    EXPECT_EQ(run.out, std::string("vellix ") + VX_VERSION + "\n");
}

TEST(VellixCommandLine, SharedOptionsMeanTheSameBeforeAndAfterTheSubcommand) {
    const auto before = RunVellix({"--plugins", VX_PLUGIN_DIR, "info"});
    EXPECT_EQ(before.exitCode, 0) << before.err;
    EXPECT_NE(before.out.find("Corvalle"), std::string::npos) << before.out;
    // Comparing the two outputs whole shows that the option's place changes nothing, and the
    // search above shows that the folder was really read.
    EXPECT_EQ(RunVellix({"info", "--plugins", VX_PLUGIN_DIR}).out, before.out);

    const std::string script = "select 2\nopen panel\nshow --json\n";
    const auto german = RunVellix({"--locale", "German", "console", "--script", "{script}"}, script);
    EXPECT_EQ(german.exitCode, 0) << german.err;
    // Without this check the comparisons below would also hold if --locale were ignored and all
    // three runs came out in English.
    EXPECT_NE(german.out.find("Beliebige Position"), std::string::npos) << german.out;
    EXPECT_EQ(RunVellix({"console", "--locale", "German", "--script", "{script}"}, script).out, german.out);
    // Code 3 and the name German choose the same locale, so the place and the spelling of the
    // option vary together here.
    EXPECT_EQ(RunVellix({"console", "--script", "{script}", "--locale", "3"}, script).out, german.out);
}

TEST(VellixCommandLine, ADashAsOutputWritesThePictureAloneToStandardOutput) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"render", "--view", "dialog", "-o", "-"},
          std::vector<std::string>{"render", "--layout", "--output", "-"}}) {
        const auto run = RunVellix(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Stops the test on short output: the subtraction below would wrap around below 7, and
        // substr throws when it starts past the end.
        ASSERT_GT(run.out.size(), 7u);
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this means "begins with". A picture may open with an XML declaration or directly with
        // its root element.
        EXPECT_TRUE(run.out.rfind("<svg ", 0) == 0 || run.out.rfind("<?xml ", 0) == 0) << run.out.substr(0, 80);
        // The closing tag and its line break are 7 characters; together with the check of the
        // start, this leaves no room for a message before or after the picture.
        EXPECT_EQ(run.out.substr(run.out.size() - 7), "</svg>\n");
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace
