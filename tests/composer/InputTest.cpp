/*
 * Checks which geometries and paragraph settings Compose refuses, and the exact words of each
 * refusal. A table row starts from the default geometry and two default paragraphs, spoils them
 * through its callback, and expects std::invalid_argument with the row's message. Two plain tests
 * complete the table: the default geometry passes ValidateGeometry, so a refusal comes from the
 * spoiling, and stored numbers turn into StartParagraph values or into nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "composer/Composer.h"
#include "support/CaseName.h"

namespace vellix::composer::test {
namespace {

struct InputCase {
    std::string name;
    // Both arguments come by reference and are changed in place before composing; a row leaves the
    // one it does not touch unnamed.
    std::function<void(Geometry&, Paragraph&)> spoil;
    std::string message;
};

// GoogleTest prints a failing row through this operator; without it the struct would appear as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const InputCase& inputCase) { return out << inputCase.name; }

class InputTest : public testing::TestWithParam<InputCase> {};

// The second paragraph is spoiled, so the message must name the right one.
TEST_P(InputTest, RejectsValuesOutOfBoundsNamingThem) {
    Geometry geometry = DefaultGeometry();
    std::vector<Paragraph> story(2);
    GetParam().spoil(geometry, story[1]);
    try {
        Compose(story, geometry);
        // Reached only if Compose returns normally. Without it a row whose values are accepted
        // would pass with nothing compared.
        FAIL() << "accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, InputTest,
    testing::Values(InputCase{"NoFrames", [](Geometry& g, Paragraph&) { g.frameColumns.clear(); },
                              "geometry: the number of frames is 0; expected 1 to 16"},
                    InputCase{"TooManyFrames", [](Geometry& g, Paragraph&) { g.frameColumns.assign(17, 1); },
                              "geometry: the number of frames is 17; expected 1 to 16"},
                    InputCase{"FrameWithoutColumns",
                              [](Geometry& g, Paragraph&) {
                                  // Frame 1 is valid, so the message has to find the bad entry and
                                  // count it from one: index 1 is frame 2.
                                  g.frameColumns = {1, 0};
                              },
                              "geometry: the number of columns of frame 2 is 0; expected 1 to 16"},
                    InputCase{"NoLines", [](Geometry& g, Paragraph&) { g.linesPerColumn = 0; },
                              "geometry: lines per column is 0; expected 1 to 1000"},
                    InputCase{"TooManyCharacters", [](Geometry& g, Paragraph&) { g.charactersPerLine = 1001; },
                              "geometry: characters per line is 1001; expected 1 to 1000"},
                    InputCase{"APageTooLargeToLayOut",
                              [](Geometry& g, Paragraph&) {
                                  // Each value sits at its own upper bound, so only the product
                                  // can be refused: 16 frames of 16 columns are 256 columns, times
                                  // 1000 lines, times 1000 characters, which is 256000000.
                                  g.frameColumns.assign(16, 16);
                                  g.linesPerColumn = 1000;
                                  g.charactersPerLine = 1000;
                              },
                              "geometry: a page holds 256000000 characters; expected at most 262144"},
                    InputCase{"APageJustPastTheLimit",
                              [](Geometry& g, Paragraph&) {
                                  // 1 column x 263 lines x 1000 characters is 263000, just above
                                  // 262144; with 262 lines the page would hold 262000 and fit.
                                  g.frameColumns = {1};
                                  g.linesPerColumn = 263;
                                  g.charactersPerLine = 1000;
                              },
                              "geometry: a page holds 263000 characters; expected at most 262144"},
                    InputCase{"KeepWithNextTooHigh", [](Geometry&, Paragraph& p) { p.keepWithNext = 6; },
                              "paragraph 2: keep with next is 6; expected 0 to 5"},
                    InputCase{"KeepWithNextNegative", [](Geometry&, Paragraph& p) { p.keepWithNext = -1; },
                              "paragraph 2: keep with next is -1; expected 0 to 5"},
                    InputCase{"NoStartLines", [](Geometry&, Paragraph& p) { p.keepFirst = 0; },
                              "paragraph 2: keep start lines is 0; expected 1 to 50"},
                    InputCase{"TooManyEndLines", [](Geometry&, Paragraph& p) { p.keepLast = 51; },
                              "paragraph 2: keep end lines is 51; expected 1 to 50"},
                    InputCase{"UnknownStart", [](Geometry&, Paragraph& p) { p.start = static_cast<StartParagraph>(6); },
                              "paragraph 2: start paragraph is 6; expected 0 to 5"}),
    vxtest::CaseName());

TEST(Input, DefaultGeometryIsValid) { EXPECT_NO_THROW(ValidateGeometry(DefaultGeometry())); }

// The values -1 and 6 lie directly outside the range 0 to 5 that the table's last row names, and
// give an empty optional rather than an exception.
TEST(Input, StartParagraphFromStoredValues) {
    EXPECT_EQ(StartParagraphFromValue(2), StartParagraph::OnNextPage);
    EXPECT_EQ(StartParagraphFromValue(3), StartParagraph::InNextFrame);
    EXPECT_EQ(StartParagraphFromValue(5), StartParagraph::OnNextEvenPage);
    EXPECT_EQ(StartParagraphFromValue(-1), std::nullopt);
    EXPECT_EQ(StartParagraphFromValue(6), std::nullopt);
    EXPECT_EQ(StartParagraphTitle(StartParagraph::InNextFrame), "In Next Frame");
}

}  // namespace
}  // namespace vellix::composer::test
