// The README's tour, typed at a terminal into the console its main command opens: the
// terminal shows what the README shows, line for line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "VellixRun.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of the first fenced block after `heading`.
std::string BlockAfter(const std::string& text, const std::string& heading) {
    const std::size_t at = text.find(heading);
    if (at == std::string::npos) return {};
    const std::size_t open = text.find("```\n", at);
    const std::size_t close = text.find("\n```", open + 4);
    if (open == std::string::npos || close == std::string::npos) return {};
    return text.substr(open + 4, close + 1 - (open + 4));
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// What a person reads: without carriage returns and the codes that switch bracketed paste.
std::string AsRead(std::string shown) {
    for (const std::string code : {"\r", "\x1b[?2004h", "\x1b[?2004l"}) {
        for (std::size_t at = shown.find(code); at != std::string::npos; at = shown.find(code, at)) {
            shown.erase(at, code.size());
        }
    }
    return shown;
}

TEST(ReadmeTourTest, TheTourIsWhatTheMainCommandShows) {
    const std::string readme = ReadFile(VX_README);
    const std::string mainCommand = BlockAfter(readme, "<!-- main command -->");
    const std::size_t program = mainCommand.rfind("bin/vellix ");
    ASSERT_NE(program, std::string::npos) << mainCommand;
    std::vector<std::string> arguments = Words(mainCommand.substr(program + std::string("bin/vellix ").size()));
    ASSERT_FALSE(arguments.empty());
    ASSERT_EQ(arguments.front(), "console");
    arguments.erase(arguments.begin());

    const std::string tour = BlockAfter(readme, "## A short tour");
    ASSERT_NE(tour.find("keep> "), std::string::npos) << tour;
    std::vector<std::string> keys;
    std::istringstream lines(tour);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("keep> ", 0) == 0) keys.push_back(line.substr(6) + "\r");
    }
    const auto run = vxtest::RunConsoleAtTerminal(keys, arguments);
    if (testing::Test::IsSkipped()) return;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(AsRead(run.out), tour);
}

}  // namespace
