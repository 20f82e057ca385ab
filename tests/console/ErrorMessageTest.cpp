// Mistakes a person makes at the console, each refused with one line that says what is
// wrong in the person's terms, without echoing more than a line's worth of what was typed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "VellixRun.h"

namespace {

namespace fs = std::filesystem;

struct Mistake {
    const char* name;
    std::string script;  // "{dir}" stands for a folder of the test's own, holding story.json
    bool withStory;      // --story {dir}/story.json
    std::string error;   // the end of standard error, from the script's name on: one line
};

std::string Replace(std::string text, const std::string& folder) {
    for (std::size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}"))
        text.replace(at, 5, folder);
    return text;
}

class ErrorMessage : public testing::TestWithParam<Mistake> {};

TEST_P(ErrorMessage, SaysWhatIsWrongInOneLine) {
    const fs::path folder = fs::temp_directory_path() / ("vellix-mistake-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "sub");
    std::ofstream(folder / "story.json") << "{\"paragraphs\": [{\"text\": \"one\"}]}";
    std::vector<std::string> options;
    if (GetParam().withStory) options = {"--story", (folder / "story.json").string()};
    const auto run = vxtest::RunConsole(Replace(GetParam().script, folder.string()), options);
    fs::remove_all(folder);
    EXPECT_EQ(run.exitCode, 1);
    const std::string expected = Replace(GetParam().error, folder.string()) + "\n";
    ASSERT_GE(run.err.size(), expected.size()) << run.err;
    EXPECT_EQ(run.err.substr(run.err.size() - expected.size()), expected);
    EXPECT_EQ(run.err.rfind("vellix: ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, ErrorMessage,
    testing::Values(Mistake{"AScriptWithAByteOrderMark", "\xEF\xBB\xBFselect 1\nfrobnicate\n", false,
                            "script.txt:2: unknown command 'frobnicate'; `help` lists the commands"},
                    Mistake{"ATenMegabyteArgument", "select " + std::string(10'000'000, '7') + "\n", false,
                            "script.txt:1: the line has 10000007 bytes; a command line has at most 8192"},
                    Mistake{"SavingToAnEmptyName", "save \"\"\n", true,
                            "script.txt:1: 'save' needs a file name, and \"\" names none"},
                    Mistake{"SavingToAFolderName", "save {dir}/sub/\n", true,
                            "script.txt:1: {dir}/sub/: cannot save: the name ends in no file name"},
                    Mistake{"SavingOverAFolder", "save {dir}/sub\n", true,
                            "script.txt:1: {dir}/sub: cannot save: {dir}/sub is no regular file"}),
    [](const testing::TestParamInfo<Mistake>& param) { return std::string(param.param.name); });

}  // namespace
