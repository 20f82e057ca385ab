// Text as a terminal may show it: every control character and every byte that is no part of a
// UTF-8 character escaped, everything else as it was; the program's own line ends kept only
// where it asks.
#include <gtest/gtest.h>

#include <string>

#include "characters/TerminalText.h"
#include "support/CaseName.h"

namespace vellix {
namespace {

struct Escape {
    const char* name;
    std::string text;
    std::string shown;
};

class ShownText : public testing::TestWithParam<Escape> {};

TEST_P(ShownText, EscapesWhatATerminalWouldObey) { EXPECT_EQ(Shown(GetParam().text), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(
    Texts, ShownText,
    testing::Values(Escape{"Plain", "Keep L\xCC\xB2ines \xE2\x80\x94 \xC3\xA9t\xC3\xA9 \xF0\x9F\x93\x84",
                           "Keep L\xCC\xB2ines \xE2\x80\x94 \xC3\xA9t\xC3\xA9 \xF0\x9F\x93\x84"},
                    Escape{"ClearScreenAndTitle", "\x1b[2J\x1b]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
                    Escape{"NulCutsNothing", std::string("sel\0ect", 7), "sel\\x00ect"},
                    Escape{"LineEndsTabsAndDelete", "a\nb\r\tc\x7f", "a\\x0Ab\\x0D\\x09c\\x7F"},
                    // U+009B is the one-character CSI of terminals that take C1 controls.
                    Escape{"C1Controls",
                           "\xC2\x9B"
                           "8m\xC2\x85",
                           "\\u009B8m\\u0085"},
                    Escape{"BytesOfNoCharacter", "\x9B\xC3(\xE2\x82\xF0\x9F\x93",
                           "\\x9B\\xC3(\\xE2\\x82\\xF0\\x9F\\x93"},
                    Escape{"OverlongAndSurrogate", "\xC0\x8A\xED\xA0\x80", "\\xC0\\x8A\\xED\\xA0\\x80"},
                    // Runs of plain text longer than the eight bytes looked at together, with
                    // what must be escaped at each place of a word and after the last one.
                    Escape{"AmongLongPlainRuns",
                           "a plain run\x1b[2J, seven\x7f and eight!\xC2\x85 \xC3\xA9t\xC3\xA9 longer runs\x01"
                           "then a byte of no character at the end\xC3",
                           "a plain run\\x1B[2J, seven\\x7F and eight!\\u0085 \xC3\xA9t\xC3\xA9 longer runs\\x01"
                           "then a byte of no character at the end\\xC3"}),
    vxtest::CaseName());

TEST(ShownLines, KeepsTheLineEndsAlone) {
    EXPECT_EQ(ShownLines("first\n  \x1b[8msecond\r\n"), "first\n  \\x1B[8msecond\\x0D\n");
    // Shown text shows as itself: a message escaped twice reads as once.
    EXPECT_EQ(Shown(Shown("\x1b[2J")), Shown("\x1b[2J"));
}

}  // namespace
}  // namespace vellix
