/*
 * Checks how BreakIntoLines divides a text into lines of a given width, and how text is counted
 * and shortened. A table pairs a text and width with the exact lines expected, and one
 * parameterized test runs through it. Width is measured in characters, so many rows spell out
 * UTF-8 bytes, valid and broken, to show that bytes are not what is counted.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "composer/LineBreaker.h"
#include "support/CaseName.h"

namespace vellix::composer::test {
namespace {

struct BreakCase {
    std::string name;
    std::string text;
    int width;
    std::vector<std::string> lines;
};

std::ostream& operator<<(std::ostream& out, const BreakCase& breakCase) { return out << breakCase.name; }

class LineBreakerTest : public testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakerTest, BreaksIntoLines) {
    EXPECT_EQ(BreakIntoLines(GetParam().text, GetParam().width), GetParam().lines);
}

// In "ab cdefghij" at width 5 the long word does not fill up the line of "ab"; it starts a new one
// and is cut into "cdefg" and "hij". Spaces inside a line count, so "aa   bb" needs 7 and breaks
// at 6, where the spaces vanish.
INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreakerTest,
    testing::Values(
        BreakCase{"EmptyTextSetsOneEmptyLine", "", 5, {""}}, BreakCase{"OnlySpacesSetOneEmptyLine", "    ", 5, {""}},
        BreakCase{"ExactFit", "abc def", 7, {"abc def"}}, BreakCase{"OneTooWide", "abc def", 6, {"abc", "def"}},
        BreakCase{"WordsFillEveryLine", "ab cd ef gh", 5, {"ab cd", "ef gh"}},
        BreakCase{"LongWordIsCut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        BreakCase{"LongWordOfExactlyTwoLines", "abcdefgh", 4, {"abcd", "efgh"}},
        BreakCase{"LongWordStartsALineOfItsOwn", "ab cdefghij", 5, {"ab", "cdefg", "hij"}},
        BreakCase{"RestOfACutWordTakesFollowingWords", "abcdefg hi", 5, {"abcde", "fg hi"}},
        BreakCase{"SpacesBetweenWordsStayAsTyped", "a  b   c", 10, {"a  b   c"}},
        BreakCase{"SpacesAtABreakAreDropped", "aaa     bbb", 5, {"aaa", "bbb"}},
        BreakCase{"SpacesCountTowardsTheWidth", "aa   bb", 6, {"aa", "bb"}},
        BreakCase{"LeadingAndTrailingSpacesAreDropped", "  lead trail  ", 20, {"lead trail"}},
        BreakCase{"ControlCharactersAreSpaces", "tab\there\nnow", 20, {"tab here now"}},
        BreakCase{"WidthOfOne", "ab c", 1, {"a", "b", "c"}},
        BreakCase{"CharactersNotBytesFillALine",
                  "\xC3\xA5\xC3\xA5\xC3\xA5\xC3\xA5\xC3\xA5 \xE2\x82\xAC",
                  5,
                  {"\xC3\xA5\xC3\xA5\xC3\xA5\xC3\xA5\xC3\xA5", "\xE2\x82\xAC"}},
        BreakCase{"CutKeepsCharactersWhole",
                  "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
                  2,
                  {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}},
        BreakCase{"InvalidBytesBecomeReplacements", "a\xFF\xC0\x80z", 10, {"a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz"}},
        BreakCase{"TruncatedSequenceIsOneReplacement", "ab\xE2\x82", 10, {"ab\xEF\xBF\xBD"}},
        BreakCase{"SurrogateIsNotACharacter", "\xED\xA0\x80", 10, {"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}},
        BreakCase{"NonCharacterIsReplaced", "\xEF\xBF\xBF", 10, {"\xEF\xBF\xBD"}}),
    vxtest::CaseName());

// Zero is the nearest width that is refused; the table's WidthOfOne row shows that 1 still works.
TEST(LineBreaker, RejectsAWidthBelowOne) { EXPECT_THROW(BreakIntoLines("text", 0), std::invalid_argument); }

TEST(LineBreaker, CountsAndShortensByCharacters) {
    // Four characters of one, two, three and four bytes, ten bytes in all.
    const std::string text = "a\xC3\xA5\xE2\x82\xAC\xF0\x9F\x98\x80";
    EXPECT_EQ(CountCharacters(text), 4u);
    EXPECT_EQ(ShortenTo(text, 4), text);
    // The ellipsis takes one of the three places, so two characters of the text remain.
    EXPECT_EQ(ShortenTo(text, 3), "a\xC3\xA5\xE2\x80\xA6");
    EXPECT_EQ(ShortenTo(text, 1), "\xE2\x80\xA6");
}

}  // namespace
}  // namespace vellix::composer::test
