/*
 * Checks the renderings of a composed layout as boxed text, JSON and SVG, against exact strings,
 * counts and regular expressions. Stories go through Compose with a small geometry and the Layout
 * goes on to a renderer; SmallLayout supplies one that several tests share, with a moved
 * paragraph, an empty page and a broken rule. The last tests look at the writing itself: a
 * counting stream buffer measures the size of single writes, and a TextSpool is filled, copied out
 * and read again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "composer/Composer.h"
#include "composer/LayoutJson.h"
#include "composer/LayoutSvg.h"
#include "composer/LayoutText.h"
#include "composer/LineBreaker.h"
#include "composer/TextSpool.h"

namespace vellix::composer::test {
namespace {

// Two columns of three lines: ¶2 keeps its lines together and moves to the second column,
// ¶3 starts on the next odd page, which leaves page 2 empty and breaks ¶2's keep with next.
Layout SmallLayout() {
    std::vector<Paragraph> story(4);
    // With 20 characters to a line, "one two three four" takes 18 and "five" would make it 23, so
    // ¶1 has two lines and leaves the third line of the column free.
    story[0].text = "one two three four five six seven";
    story[1].text = "alpha beta gamma delta epsilon";
    // ¶2 also needs two lines, and only one is free below ¶1. Keeping it together therefore moves
    // it whole, which gives the layout its one break.
    story[1].keepTogether = true;
    story[1].keepWithNext = 1;
    // The characters <, & and the quotes are there for the SVG test, which expects them escaped;
    // the text rendering shows them as they are.
    story[2].text = "x<y & \"z\"";
    // ¶2 ends on page 1, so the next odd page is 3 and page 2 stays empty.
    story[2].start = StartParagraph::OnNextOddPage;
    story[3].text = "last words";
    return Compose(story, Geometry{{2}, 3, 20});
}

// A box is 22 characters wide inside: the paragraph number, a bar and the 20 characters of a line.
// The mark for ¶2 stands in the line left free and fills its 20 characters exactly.
TEST(LayoutText, DrawsPagesFramesColumnsMarksAndViolations) {
    EXPECT_EQ(RenderLayoutText(SmallLayout()),
              "Page 1, frame 1\n"
              "┌──────────────────────┐ ┌──────────────────────┐\n"
              "│1│one two three four  │ │2│alpha beta gamma    │\n"
              "│1│five six seven      │ │2│delta epsilon       │\n"
              "│  ↓ kept together (¶2)│ │                      │\n"
              "└──────────────────────┘ └──────────────────────┘\n"
              "\n"
              "Page 2: left empty before ¶3\n"
              "\n"
              "Page 3, frame 1\n"
              "┌──────────────────────┐ ┌──────────────────────┐\n"
              "│3│x<y & \"z\"           │ │                      │\n"
              "│4│last words          │ │                      │\n"
              "│                      │ │                      │\n"
              "└──────────────────────┘ └──────────────────────┘\n"
              "\n"
              "Violations:\n"
              "  ¶2 keep with next: ¶3 starts On Next Odd Page, so the last line of ¶2 cannot stay with it, at the "
              "foot of page 1, frame 1, column 2\n");
}

TEST(LayoutText, ColoursOnlyWhenAskedAndOtherwiseTheSame) {
    const Layout layout = SmallLayout();
    const std::string plain = RenderLayoutText(layout);
    const std::string coloured = RenderLayoutText(layout, {.colour = true});
    EXPECT_EQ(plain.find('\x1b'), std::string::npos);
    // The paragraph number is wrapped in a colour sequence and a reset, with nothing else between
    // them.
    EXPECT_NE(coloured.find("\x1b[32m2\x1b[0m"), std::string::npos);
    // Taking the sequences out must give back the plain text, so colour may not alter the padding.
    // The pattern takes one number per sequence; a form with semicolons would stay in the text and
    // fail here.
    EXPECT_EQ(std::regex_replace(coloured, std::regex("\x1b\\[[0-9]+m"), ""), plain);
}

TEST(LayoutText, MarksThatDoNotFitAreShortened) {
    std::vector<Paragraph> story(2);
    // Nine characters do not fit a line of eight, so ¶1 sets two lines and one stays free. ¶2
    // needs two and moves on, and its mark of 20 characters has only eight to stand in: "↓ kept
    // …".
    story[0].text = "aaaa bbbb";
    story[1].text = "cccc dddd";
    story[1].keepTogether = true;
    const std::string text = RenderLayoutText(Compose(story, Geometry{{1}, 3, 8}));
    EXPECT_NE(text.find("│  ↓ kept …│"), std::string::npos) << text;
}

TEST(LayoutJson, WritesPagesParagraphsBreaksEmptyPagesAndViolations) {
    const nlohmann::json expected = nlohmann::json::parse(R"({
        "geometry": {"frameColumns": [2], "linesPerColumn": 3, "charactersPerLine": 20},
        "pages": 3,
        "paragraphs": [
            {"index": 1, "lines": 2, "first": {"page": 1, "frame": 1, "column": 1, "line": 1},
                                     "last": {"page": 1, "frame": 1, "column": 1, "line": 2}},
            {"index": 2, "lines": 2, "first": {"page": 1, "frame": 1, "column": 2, "line": 1},
                                     "last": {"page": 1, "frame": 1, "column": 2, "line": 2}},
            {"index": 3, "lines": 1, "first": {"page": 3, "frame": 1, "column": 1, "line": 1},
                                     "last": {"page": 3, "frame": 1, "column": 1, "line": 1}},
            {"index": 4, "lines": 1, "first": {"page": 3, "frame": 1, "column": 1, "line": 2},
                                     "last": {"page": 3, "frame": 1, "column": 1, "line": 2}}
        ],
        "breaks": [{"at": {"page": 1, "frame": 1, "column": 1, "line": 2}, "linesMoved": 1,
                    "causes": [{"rule": "keepAllLines", "paragraph": 2}]}],
        "emptyPages": [{"page": 2, "paragraph": 3}],
        "violations": [{"rule": "keepWithNext", "paragraph": 2,
                        "at": {"page": 1, "frame": 1, "column": 2, "line": 2},
                        "message": "¶3 starts On Next Odd Page, so the last line of ¶2 cannot stay with it, at the foot of page 1, frame 1, column 2"}]
    })");
    std::ostringstream written;
    WriteLayoutJson(written, SmallLayout());
    // Comparing parsed values first ignores the order of keys and the spacing, so a wrong value
    // shows up apart from a difference in form.
    EXPECT_EQ(nlohmann::json::parse(written.str()), expected);
    // Written as the dump of that object would be, keys in order, on one line.
    EXPECT_EQ(written.str(), expected.dump());
}

// Counts the places where the piece starts. The search goes on one character after each hit, so
// overlapping hits count too: "aa" is found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

TEST(LayoutSvg, DrawsEveryLineColouredByParagraphWithMarksAndALegend) {
    const std::string svg = RenderLayoutSvg(SmallLayout());
    // With position 0, rfind can match only at the very start, so this tests a prefix.
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"", 0),
              0u);
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    EXPECT_EQ(Count(svg, "<text"), Count(svg, "</text>"));
    EXPECT_NE(svg.find(">x&lt;y &amp; &quot;z&quot;</text>"), std::string::npos);
    EXPECT_EQ(svg.find("x<y"), std::string::npos);
    // The colour of ¶2 followed directly by xml:space picks out its lines of text and leaves out
    // shapes filled with the same colour.
    EXPECT_EQ(Count(svg, "fill=\"#c05621\" xml:space=\"preserve\">"), 2u) << "the two lines of ¶2";
    EXPECT_NE(svg.find("stroke-dasharray=\"4 2\"><title>kept together (¶2)</title>"), std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#e53e3e\" stroke-width=\"2\"><title>¶3 starts On Next Odd Page"), std::string::npos);
    EXPECT_NE(svg.find(">left empty before ¶3</text>"), std::string::npos);
    EXPECT_NE(svg.find(">¶4 last words</text>"), std::string::npos) << "legend entry";
    // Three headings for three pages: the empty page 2 is drawn and titled as well.
    EXPECT_EQ(Count(svg, ">Page "), 3u);
}

TEST(LayoutSvg, NumbersEachParagraphInEveryColumnItReaches) {
    std::vector<Paragraph> story(2);
    // Lines of 12 characters break this into "one two", "three four", "five six", "seven eight"
    // and "nine ten". Three fill the first column and two go on in the second, which leaves its
    // third line for ¶2.
    story[0].text = "one two three four five six seven eight nine ten";
    story[1].text = "last";
    const std::string svg = RenderLayoutSvg(Compose(story, Geometry{{2}, 3, 12}));
    // ¶1 fills the first column and goes on in the second, where ¶2 follows it.
    EXPECT_EQ(Count(svg, "font-size=\"8\" xml:space=\"preserve\">\u00B61</text>"), 2u) << svg;
    EXPECT_EQ(Count(svg, "font-size=\"8\" xml:space=\"preserve\">\u00B62</text>"), 1u) << svg;
}

TEST(LayoutSvg, ParagraphsUpToFifteenApartNeverShareAColour) {
    std::vector<Paragraph> story(17);
    for (Paragraph& paragraph : story) paragraph.text = "p";
    const std::string svg = RenderLayoutSvg(Compose(story, Geometry{{1}, 20, 10}));
    // Matches the small colour squares, of which there is one per paragraph, and captures the
    // colour.
    const std::regex square("width=\"10\" height=\"10\" fill=\"(#[0-9a-f]{6})\"");
    std::vector<std::string> colours;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), square); it != std::sregex_iterator(); ++it) {
        colours.push_back((*it)[1]);
    }
    // An assertion rather than an expectation, because the code below indexes up to colours[16].
    ASSERT_EQ(colours.size(), 17u);
    for (std::size_t a = 0; a < 16; ++a) {
        for (std::size_t b = a + 1; b < 16; ++b) EXPECT_NE(colours[a], colours[b]) << a + 1 << " and " << b + 1;
    }
    // The seventeenth paragraph takes the first colour again: sixteen colours are used in turn, so
    // equal colours are sixteen paragraphs apart.
    EXPECT_EQ(colours[16], colours[0]);
}

TEST(LayoutSvg, TheLegendWrapsItsEntriesAndRulesWithinThePicture) {
    std::vector<Paragraph> story(2);
    // Each run of 60 letters is cut into six lines of ten, and "end" takes one more: 19 lines. A
    // column holds 12, so ¶1 cannot be kept together and the legend has a broken rule to show.
    story[0].text = std::string(60, 'a') + " " + std::string(60, 'b') + " " + std::string(60, 'c') + " end";
    story[0].keepTogether = true;
    story[1].text = "short";
    // Two pages of one narrow column: the legend is as wide as the picture's least.
    const std::string svg = RenderLayoutSvg(Compose(story, Geometry{{1}, 12, 10}));
    std::smatch size;
    // The search stops at the first width in the output, which has to be that of the picture as a
    // whole.
    ASSERT_TRUE(std::regex_search(svg, size, std::regex("width=\"([0-9]+)\"")));
    const int width = std::stoi(size[1]);
    const std::size_t legend = svg.find(">Paragraphs</text>");
    ASSERT_NE(legend, std::string::npos);
    // Cut from the legend's heading on, so that lines of text on the pages are not measured with
    // the legend.
    const std::string rows = svg.substr(legend);
    const std::regex text("<text x=\"([0-9]+)\" y=\"[0-9]+\" fill=\"#333333\" xml:space=\"preserve\">([^<]*)</text>");
    std::size_t count = 0;
    for (auto it = std::sregex_iterator(rows.begin(), rows.end(), text); it != std::sregex_iterator(); ++it, ++count) {
        // The right edge is reckoned at six units a character, the measure that gives 108 for 18
        // characters in the bar test below. Counting characters and not bytes keeps "…" at one.
        const int right = std::stoi((*it)[1]) + 6 * static_cast<int>(CountCharacters((*it)[2].str()));
        EXPECT_LE(right, width) << (*it)[2];
    }
    // ¶1's entry: two rows, the second ending in "…"; its broken rule in more than one.
    EXPECT_NE(rows.find("bbbbbbbbbb \u2026</text>"), std::string::npos) << rows;
    EXPECT_EQ(rows.find("cccccccccc"), std::string::npos) << rows;
    EXPECT_GE(count, 2u /* ¶1 */ + 1u /* ¶2 */ + 2u /* legend marks */ + 2u /* the broken rule */);
}

TEST(LayoutSvg, BarsInPlaceOfTextKeepTheLineLengths) {
    const std::string svg = RenderLayoutSvg(SmallLayout(), {.lineText = false});
    // Only a text element that begins with the line's words would match; a legend entry begins
    // with the paragraph's number.
    EXPECT_EQ(svg.find(">one two"), std::string::npos);
    EXPECT_NE(svg.find("width=\"108\" height=\"8\" fill=\"#2b6cb0\""), std::string::npos) << "18 characters of ¶1";
}

}  // namespace
}  // namespace vellix::composer::test

namespace vellix::composer::test {
namespace {

// Counts what reaches the stream, and the most that one write hands over.
class ChunkCounter : public std::streambuf {
public:
    std::size_t total = 0;
    std::size_t largest = 0;

protected:
    // Nothing is stored, and the pointer is not read because overflow passes a null one. Returning
    // the full count tells the stream that the write succeeded; a smaller number would set its bad
    // bit.
    std::streamsize xsputn(const char*, std::streamsize count) override {
        total += static_cast<std::size_t>(count);
        largest = std::max(largest, static_cast<std::size_t>(count));
        return count;
    }
    // The class sets up no buffer, so a character put singly arrives here and counts as a write of
    // one.
    int_type overflow(int_type character) override {
        if (character != traits_type::eof()) xsputn(nullptr, 1);
        return character;
    }
};

// A layout's text and JSON leave a page, or an item, at a time: what is held in memory
// while they are written stays the same however many pages the layout has.
TEST(LayoutStreams, WriteAPageOrAnItemAtATime) {
    // Each paragraph is short and starts a page of its own. The first can use page 1, so 40
    // paragraphs make 40 pages.
    std::vector<Paragraph> story(40);
    for (Paragraph& paragraph : story) {
        paragraph.text = "a paragraph of a few words";
        paragraph.start = StartParagraph::OnNextPage;
    }
    const Layout layout = Compose(story, Geometry{{2}, 3, 20});
    ASSERT_EQ(layout.pages, 40u);
    ChunkCounter text;
    std::ostream textOut(&text);
    WriteLayoutText(textOut, layout);
    EXPECT_EQ(text.total, RenderLayoutText(layout).size());
    // One page is about a fortieth of the text, so writing by the page stays below a twentieth,
    // while handing over the whole rendering in one write would fail.
    EXPECT_LT(text.largest * 20, text.total);
    ChunkCounter json;
    std::ostream jsonOut(&json);
    WriteLayoutJson(jsonOut, layout);
    EXPECT_LT(json.largest * 20, json.total);
}

}  // namespace
// A spool gives back its lines in order, joined, whether it held them in memory or moved them
// to its file past a mebibyte, and is empty afterwards.
TEST(LayoutStreams, SpoolGivesBackItsLinesInOrder) {
    // The counts cover an empty spool, one held in memory and one past the limit: 200000 lines of
    // "item N" come to 2088890 bytes, about twice a mebibyte.
    for (const std::size_t count : {std::size_t{0}, std::size_t{3}, std::size_t{200000}}) {
        SCOPED_TRACE(std::to_string(count) + " lines");
        TextSpool spool;
        std::string expected;
        for (std::size_t line = 0; line < count; ++line) {
            const std::string text = "item " + std::to_string(line);
            spool.AppendLine(text);
            expected += (line == 0 ? "" : ", ") + text;
        }
        EXPECT_EQ(spool.Empty(), count == 0);
        std::ostringstream out;
        spool.CopyTo(out, ", ");
        EXPECT_EQ(out.str(), expected);
        EXPECT_TRUE(spool.Empty());
        // Copying out empties the spool, so a second copy must write nothing, not even a
        // separator.
        std::ostringstream again;
        spool.CopyTo(again, ", ");
        EXPECT_EQ(again.str(), "");
    }
}

}  // namespace vellix::composer::test
