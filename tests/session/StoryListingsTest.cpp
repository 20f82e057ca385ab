// The story's listings, `story` and `story --json`, of a real story, written from its
// columns: values as the panel never writes them (a plug-in may write any 16-bit value) and
// texts that must be made safe for the terminal, among ones copied as they stand.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "console/ConsoleState.h"
#include "session/StateJson.h"
#include "support/CaseName.h"
#include "text/Document.h"
#include "vx/ids/VellixIDs.h"

namespace {

using vellix::Document;

// Joins the pieces before splitting, since a piece need not end where a line does. getline adds no
// empty line after a final newline, so the line counts in the tests are exact.
std::vector<std::string> ListingLines(Document& document) {
    std::string listing;
    vellix::WriteStoryListing(document, [&](std::string_view piece) { listing += piece; });
    std::vector<std::string> lines;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct OddValues {
    const char* name;
    std::int32_t withNext;
    std::int32_t first;
    // Holds the padding too, so a value that shifts its neighbours shows up.
    const char* row;  // the paragraph's row of `story`
};

class ListedValues : public testing::TestWithParam<OddValues> {};

TEST_P(ListedValues, AreWrittenWholeInTheirColumnsAndInJson) {
    Document document("Doc");
    vellix::Story& story = document.GetStory();
    story.AddParagraph("plain");
    // The story has a single paragraph, the one at index 0, so both fills reach it alone.
    ASSERT_TRUE(story.FillParagraphs(kKeepWithNextNLinesAttributeBoss, 0, 1, GetParam().withNext));
    ASSERT_TRUE(story.FillParagraphs(kKeepFirstNLinesAttributeBoss, 0, 1, GetParam().first));

    const std::vector<std::string> lines = ListingLines(document);

    // Two lines come before the paragraphs, so the first paragraph's row is lines[2].
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], GetParam().row);
    const auto json = nlohmann::json::parse(vellix::StoryJson(document));
    // JSON has no columns: the value must come back as the same number, sign included.
    EXPECT_EQ(json.at("paragraphs").at(0).at("keepWithNext"), GetParam().withNext);
    EXPECT_EQ(json.at("paragraphs").at(0).at("keepFirst"), GetParam().first);
}

// The last number but one has six columns: "5" is followed by five blanks, "1234" by two. "-32768"
// fills all six, and is still written whole with a blank after it, which moves the rest of the row
// one place right.
INSTANTIATE_TEST_SUITE_P(
    Values, ListedValues,
    testing::Values(
        OddValues{"TheLastOfTheCommonOnes", 63, 5,
                  "    1  plain             63        no       yes       5     2    anywhere"},
        OddValues{"TheFirstPastThem", 64, 50,
                  "    1  plain             64        no       yes       50    2    anywhere"},
        OddValues{"Negative", -3, -32768, "    1  plain             -3        no       yes       -32768 2    anywhere"},
        OddValues{"Wide", 32767, 1234, "    1  plain             32767     no       yes       1234  2    anywhere"}),
    vxtest::CaseName());

TEST(ListedTexts, ShowTheirStartAsTheTerminalMayShowIt) {
    struct Listed {
        std::string text;
        std::string shown;  // the text's 17 columns of the row
    };
    // Sixteen columns of text, then a blank, or an ellipsis if more follows. Columns are
    // characters, not bytes: sixteen two-byte letters fit. Escapes are counted as written, so the
    // tab takes four columns, and the cut may fall inside one: after fifteen plain characters only
    // the backslash of \x01 is left.
    const Listed texts[] = {
        {"", "                 "},
        {"exactly sixteen.", "exactly sixteen. "},
        {"exactly 17 chars!", "exactly 17 chars\u2026"},
        {"\u00e9t\u00e9 na\u00efve", "\u00e9t\u00e9 na\u00efve        "},
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9 "},
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u2026"},
        {"tab\there and more", "tab\\x09here and \u2026"},
        {"esc\x1b[2J", "esc\\x1B[2J       "},
        {"c1 \u0085 next line", "c1 \\u0085 next l\u2026"},
        {"fifteen plain..\x01", "fifteen plain..\\\u2026"},
        {"cut \xC3", "cut \\xC3         "},
    };
    Document document("Doc");
    for (const Listed& listed : texts) document.GetStory().AddParagraph(listed.text);

    const std::vector<std::string> lines = ListingLines(document);

    // One row for each text after the two lines at the top, so no text has broken its row in two.
    ASSERT_EQ(lines.size(), std::size(texts) + 2);
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(texts[i].shown);
        const std::string number = std::to_string(i + 1);
        // The number is set right in three columns: two blanks before 1, one before 10. The
        // subtraction is unsigned, so the table must stay below 1000 texts.
        EXPECT_EQ(lines[i + 2], "  " + std::string(3 - number.size(), ' ') + number + "  " + texts[i].shown +
                                    " 0         no       yes       2     2    anywhere");
    }
}

}  // namespace
