/*
 * Draws a whole layout into one string of SVG. The constructor works out the sizes of columns,
 * frames and pages from the geometry, and small helpers turn a page, frame, column and line, all
 * counted from 1, into pixels. Render first measures the legend, because the picture's height
 * stands in the opening tag, then draws pages, lines, breaks, violations and legend in that order,
 * each appending to the same string. Cursors for the next empty page and the last numbered
 * paragraph move along as it draws, so a renderer serves for one Render.
 */
#include "composer/LayoutSvg.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "composer/LineBreaker.h"

namespace vellix::composer {
namespace {

// Pixels, wide enough for the width of any number of pages side by side.
using Px = std::int64_t;

// Sizes in pixels: a character cell of a 10-pixel monospace font and the boxes around lines.
constexpr Px kCell = 6;
constexpr Px kLine = 12;
constexpr Px kColumnPad = 4;
constexpr Px kColumnGap = 8;
constexpr Px kFramePad = 6;
constexpr Px kFrameGap = 8;
constexpr Px kPageMargin = 10;
constexpr Px kPageTitle = 16;
constexpr Px kPageGap = 24;
constexpr Px kOuter = 16;
constexpr Px kLegendRow = 14;
constexpr Px kLegendWidth = 480;
constexpr Px kLegendIndent = 16;
constexpr Px kLegendHang = 3 * kCell;  // rows after an entry's first stand in this far
constexpr std::size_t kLegendRowsOfAParagraph = 2;
// A gutter left of each column's lines holds the number of the paragraph that starts or
// goes on there, in a smaller type.
constexpr Px kGutter = 22;
constexpr std::string_view kGutterFont = "font-size=\"8\"";

// Sixteen colours apart from each other, so that paragraphs near each other, up to fifteen
// apart, never share one.
constexpr std::array<std::string_view, 16> kPalette = {"#2b6cb0", "#c05621", "#2f855a", "#b83280", "#6b46c1", "#b7791f",
                                                       "#2c7a7b", "#9b2c2c", "#4a5568", "#68803a", "#1a4f8b", "#d53f8c",
                                                       "#276749", "#975a16", "#553c9a", "#0987a0"};
constexpr std::string_view kBrokenColour = "#e53e3e";

// Paragraphs count from 1: paragraph 1 takes the first colour and paragraph 17 takes it again, as
// (17 - 1) % 16 is 0.
std::string_view ColourOf(std::size_t paragraph) { return kPalette[(paragraph - 1) % kPalette.size()]; }

std::string N(Px value) { return std::to_string(value); }

class SvgRenderer {
public:
    // With 40 characters and 50 lines a column is 22 + 240 + 8 = 270 wide and 608 high, and a
    // frame 620 high. Frames of 1 and 2 columns then give a page 2 * 270 + 8 + 12 + 20 = 580 wide
    // and 20 + 16 + 2 * 620 + 8 = 1284 high. Members are initialised in the order of their
    // declaration, so fColumnHeight must stay declared before fFrameHeight, which is computed from
    // it.
    SvgRenderer(const Layout& layout, const SvgOptions& options)
        : fLayout(layout),
          fOptions(options),
          fColumnWidth(kGutter + Px{layout.geometry.charactersPerLine} * kCell + 2 * kColumnPad),
          fColumnHeight(Px{layout.geometry.linesPerColumn} * kLine + 2 * kColumnPad),
          fFrameHeight(fColumnHeight + 2 * kFramePad) {
        const auto& frames = layout.geometry.frameColumns;
        // The result is dereferenced, so the geometry must have at least one frame. The widest
        // frame sets the width of every page.
        const Px widest = *std::max_element(frames.begin(), frames.end());
        const auto frameCount = static_cast<Px>(frames.size());
        fPageWidth = FrameWidth(widest) + 2 * kPageMargin;
        fPageHeight = 2 * kPageMargin + kPageTitle + frameCount * fFrameHeight + (frameCount - 1) * kFrameGap;
    }

    std::string Render() {
        const auto pages = static_cast<Px>(fLayout.pages);
        const Px legendTop = kOuter + fPageHeight + kPageGap;
        const Px width = std::max(2 * kOuter + pages * fPageWidth + (pages - 1) * kPageGap, kLegendWidth);
        // Must be set before CountLegendRows, whose wrapping depends on it. At the least width,
        // 480, it is (480 - 32 - 16) / 6 = 72 characters.
        fLegendCharacters = static_cast<std::size_t>((width - 2 * kOuter - kLegendIndent) / kCell);
        // The four fixed rows are the two headings and the two explained marks in DrawLegend; a
        // row added there has to be counted here too, or the legend outgrows the picture.
        const Px legendRows = 4 + static_cast<Px>(CountLegendRows());
        const Px height = legendTop + legendRows * kLegendRow + kOuter;
        fOut += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        fOut += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(width) + "\" height=\"" + N(height) +
                "\" viewBox=\"0 0 " + N(width) + " " + N(height) + "\" font-family=\"monospace\" font-size=\"10\">\n";
        fOut += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
        // SVG paints later elements over earlier ones, so the filled page and column boxes must
        // come before the lines and marks that lie on them.
        for (std::size_t page = 1; page <= fLayout.pages; ++page) DrawPage(page);
        for (const PlacedLine& line : fLayout.lines) DrawLine(line);
        for (const KeepBreak& keepBreak : fLayout.breaks) DrawKeepBreak(keepBreak);
        for (const Violation& violation : fLayout.violations) DrawViolation(violation);
        DrawLegend(legendTop);
        fOut += "</svg>\n";
        // A member is not moved by a plain return, so without the move the whole drawing would be
        // copied.
        return std::move(fOut);
    }

private:
    Px FrameWidth(Px columns) const { return columns * fColumnWidth + (columns - 1) * kColumnGap + 2 * kFramePad; }
    Px PageX(std::size_t page) const { return kOuter + static_cast<Px>(page - 1) * (fPageWidth + kPageGap); }
    Px FrameY(Px frame) const { return kOuter + kPageMargin + kPageTitle + (frame - 1) * (fFrameHeight + kFrameGap); }
    Px ColumnX(std::size_t page, Px column) const {
        return PageX(page) + kPageMargin + kFramePad + (column - 1) * (fColumnWidth + kColumnGap);
    }
    Px ColumnY(Px frame) const { return FrameY(frame) + kFramePad; }
    // The first line of the first frame starts at 16 + 10 + 16 + 6 + 4 = 52.
    Px LineTop(const Position& at) const { return ColumnY(at.frame) + kColumnPad + (at.line - 1) * kLine; }

    void Rect(Px x, Px y, Px width, Px height, std::string_view attributes) {
        fOut += "<rect x=\"" + N(x) + "\" y=\"" + N(y) + "\" width=\"" + N(width) + "\" height=\"" + N(height) + "\" " +
                std::string(attributes) + "/>\n";
    }

    // Escapes the text but writes the colour and the attributes as they are, so those must already
    // be valid markup. Without xml:space the runs of spaces in a line would collapse and its
    // characters would leave their cells.
    void Text(Px x, Px y, std::string_view colour, std::string_view text, std::string_view attributes = {}) {
        fOut += "<text x=\"" + N(x) + "\" y=\"" + N(y) + "\" fill=\"" + std::string(colour) + "\"";
        if (!attributes.empty()) {
            fOut += ' ';
            fOut += attributes;
        }
        fOut += " xml:space=\"preserve\">" + EscapeXml(text) + "</text>\n";
    }

    // Draws across the full column, gutter included. Viewers show the title as a tooltip, so it
    // can hold more than fits beside the rule.
    void Rule(Px x, Px y, std::string_view colour, std::string_view attributes, std::string_view title) {
        fOut += "<line x1=\"" + N(x) + "\" y1=\"" + N(y) + "\" x2=\"" + N(x + fColumnWidth) + "\" y2=\"" + N(y) +
                "\" stroke=\"" + std::string(colour) + "\" " + std::string(attributes) + "><title>" + EscapeXml(title) +
                "</title></line>\n";
    }

    void DrawPage(std::size_t page) {
        const Px x = PageX(page);
        Rect(x, kOuter, fPageWidth, fPageHeight, "fill=\"#ffffff\" stroke=\"#333333\"");
        Text(x + kPageMargin, kOuter + kPageMargin + 10, "#333333", "Page " + std::to_string(page));
        const auto& frames = fLayout.geometry.frameColumns;
        for (std::size_t frame = 1; frame <= frames.size(); ++frame) {
            const Px columns = frames[frame - 1];
            const auto frameNumber = static_cast<Px>(frame);
            Rect(x + kPageMargin, FrameY(frameNumber), FrameWidth(columns), fFrameHeight,
                 "fill=\"none\" stroke=\"#999999\"");
            for (Px column = 1; column <= columns; ++column) {
                Rect(ColumnX(page, column), ColumnY(frameNumber), fColumnWidth, fColumnHeight,
                     "fill=\"#f7f7f7\" stroke=\"#cccccc\"");
            }
        }
        // fNextEmpty moves on by one at each match, which works because pages are drawn in rising
        // order and the empty pages are listed in that order too.
        if (fNextEmpty < fLayout.emptyPages.size() && fLayout.emptyPages[fNextEmpty].page == page) {
            Text(x + kPageMargin, kOuter + fPageHeight - 2, "#777777",
                 "left empty before " + ParagraphMark(fLayout.emptyPages[fNextEmpty++].paragraph));
        }
    }

    void DrawLine(const PlacedLine& line) {
        const Px x = ColumnX(line.at.page, line.at.column) + kGutter + kColumnPad;
        const Px top = LineTop(line.at);
        const std::string_view colour = ColourOf(line.paragraph);
        // A paragraph's number stands beside its first line in each column it reaches.
        const bool opensBlock = fLastNumbered.paragraph != line.paragraph || fLastNumbered.page != line.at.page ||
                                fLastNumbered.frame != line.at.frame || fLastNumbered.column != line.at.column;
        if (opensBlock) {
            // The y of an SVG text is its baseline, here 3 pixels above the foot of the line,
            // which leaves room for descenders.
            Text(x - kGutter, top + kLine - 3, colour, ParagraphMark(line.paragraph), kGutterFont);
            fLastNumbered = {line.paragraph, line.at.page, line.at.frame, line.at.column};
        }
        if (fOptions.lineText) {
            Text(x, top + kLine - 3, colour, line.text);
            return;
        }
        // An empty line still gets a bar one cell wide, so that it can be seen.
        const Px width = std::max(static_cast<Px>(CountCharacters(line.text)), Px{1}) * kCell;
        // Two pixels stay clear above and below, so the bars of neighbouring lines do not run
        // together.
        Rect(x, top + 2, width, kLine - 4, "fill=\"" + std::string(colour) + "\"");
    }

    // The break's place is the last line that stayed in the column: the dashed rule goes under it
    // and the mark into the emptied line below.
    void DrawKeepBreak(const KeepBreak& keepBreak) {
        const Px x = ColumnX(keepBreak.at.page, keepBreak.at.column);
        const Px bottom = LineTop(keepBreak.at) + kLine;
        std::string causes;
        for (std::size_t index = 0; index < keepBreak.causes.size(); ++index) {
            causes += (causes.empty() ? "" : ", ") + KeptMark(keepBreak.causes[index], keepBreak.causeStyles[index]);
        }
        Rule(x, bottom, "#555555", "stroke-dasharray=\"4 2\"", causes);
        const std::string mark = "\xE2\x86\x93 " + causes;
        const auto room = static_cast<std::size_t>(fLayout.geometry.charactersPerLine);
        // The mark is cut to the characters of one line, while the rule's title keeps all the
        // causes.
        Text(x + kColumnPad, bottom + kLine - 3, "#555555", ShortenTo(mark, room), "font-style=\"italic\"");
    }

    void DrawViolation(const Violation& violation) {
        const Px x = ColumnX(violation.at.page, violation.at.column);
        Rule(x, LineTop(violation.at) + kLine, kBrokenColour, "stroke-width=\"2\"", violation.message);
    }

    // A paragraph's entry: its number and the start of its text, in up to two rows, the
    // last ending in "…" when the text goes on.
    std::vector<std::string> ParagraphEntry(std::size_t paragraph, std::size_t& nextLine) const {
        while (fLayout.lines[nextLine].paragraph != paragraph) ++nextLine;
        // nextLine now stands at this paragraph's first line and stays there; the next call skips
        // the rest. One pass over the legend therefore walks the lines once, provided it starts
        // from 0, asks for paragraphs in layout order and each of them has a line.
        std::string text = ParagraphMark(paragraph);
        for (std::size_t line = nextLine; line < fLayout.lines.size() && fLayout.lines[line].paragraph == paragraph;
             ++line) {
            text += " " + fLayout.lines[line].text;
        }
        std::vector<std::string> rows = Wrapped(text);
        if (rows.size() > kLegendRowsOfAParagraph) {
            rows.resize(kLegendRowsOfAParagraph);
            // The row ends in one ellipsis either way. At a width of 69, a row of 67 characters
            // takes the space and the ellipsis and just fits; a row of 68 would come to 70, so
            // ShortenTo drops the addition and puts its own ellipsis after the 68.
            rows.back() = ShortenTo(rows.back() + " \u2026", WrapWidth());
        }
        return rows;
    }

    std::vector<std::string> ViolationEntry(const Violation& violation) const {
        return Wrapped(ParagraphMark(violation.paragraph) + " " + std::string(KeepRuleTitle(violation.rule)) + ": " +
                       violation.message);
    }

    // The text in rows that fit the legend's width, the rows after the first standing in.
    std::size_t WrapWidth() const {
        // All rows are wrapped 3 characters short, the first one too, so that the rows set in
        // still end within the legend: 72 characters give 69. The lower bound keeps the result at
        // 1 or more, below which BreakIntoLines throws.
        const std::size_t hang = kLegendHang / kCell;
        return std::max<std::size_t>(fLegendCharacters, hang + 1) - hang;
    }
    std::vector<std::string> Wrapped(const std::string& text) const {
        return BreakIntoLines(text, static_cast<int>(WrapWidth()));
    }
    // Calls row once for each text, so the caller's y ends on the last row drawn.
    void LegendRows(const std::vector<std::string>& rows, const std::function<Px()>& row) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Text(kOuter + kLegendIndent + (i == 0 ? 0 : kLegendHang), row(), "#333333", rows[i]);
        }
    }

    // Builds the same entries as DrawLegend and keeps just their number. The two must go on making
    // them alike, since the height is fixed from this count.
    std::size_t CountLegendRows() const {
        std::size_t rows = 0;
        std::size_t nextLine = 0;
        for (const ParagraphPlacement& placement : fLayout.paragraphs) {
            rows += ParagraphEntry(placement.paragraph, nextLine).size();
        }
        for (const Violation& violation : fLayout.violations) rows += ViolationEntry(violation).size();
        return rows;
    }

    void DrawLegend(Px top) {
        Px y = top;
        // Moves y down a row and returns it as the new baseline, so each call uses up one row.
        const auto row = [&y]() { return y += kLegendRow; };
        Text(kOuter, row(), "#333333", "Paragraphs", "font-weight=\"bold\"");
        std::size_t nextLine = 0;
        for (const ParagraphPlacement& placement : fLayout.paragraphs) {
            // y is still the baseline of the row before, so the swatch reaches from 8 pixels above
            // the coming baseline to 2 below it, beside the entry's first row.
            Rect(kOuter, y + kLegendRow - 8, 10, 10, "fill=\"" + std::string(ColourOf(placement.paragraph)) + "\"");
            LegendRows(ParagraphEntry(placement.paragraph, nextLine), row);
        }
        Px baseline = row();
        fOut += "<line x1=\"" + N(kOuter) + "\" y1=\"" + N(baseline - 4) + "\" x2=\"" + N(kOuter + 10) + "\" y2=\"" +
                N(baseline - 4) + "\" stroke=\"#555555\" stroke-dasharray=\"4 2\"/>\n";
        Text(kOuter + kLegendIndent, baseline, "#333333",
             "a break that a keep option moved back, with the rules that moved it");
        baseline = row();
        fOut += "<line x1=\"" + N(kOuter) + "\" y1=\"" + N(baseline - 4) + "\" x2=\"" + N(kOuter + 10) + "\" y2=\"" +
                N(baseline - 4) + "\" stroke=\"" + std::string(kBrokenColour) + "\" stroke-width=\"2\"/>\n";
        Text(kOuter + kLegendIndent, baseline, "#333333", "a break that broke a rule");
        Text(kOuter, row(), fLayout.violations.empty() ? "#333333" : kBrokenColour,
             fLayout.violations.empty() ? "No rule broken" : "Rules broken", "font-weight=\"bold\"");
        for (const Violation& violation : fLayout.violations) {
            for (const std::string& text : ViolationEntry(violation))
                Text(kOuter + kLegendIndent, row(), "#333333", text);
        }
    }

    // Both are held by reference and must outlive the renderer; RenderLayoutSvg makes, uses and
    // drops it within one expression.
    const Layout& fLayout;
    const SvgOptions& fOptions;
    Px fColumnWidth;
    Px fColumnHeight;
    Px fFrameHeight;
    Px fPageWidth = 0;
    Px fPageHeight = 0;
    std::size_t fNextEmpty = 0;
    std::size_t fLegendCharacters = 1;
    // The paragraph and column of the last number drawn in a gutter.
    struct Numbered {
        // Places and paragraphs count from 1, so these zeros match no line and the first one drawn
        // gets its number.
        std::size_t paragraph = 0;
        std::size_t page = 0;
        int frame = 0;
        int column = 0;
    } fLastNumbered;
    std::string fOut;
};

}  // namespace

// Goes over the text once, so the ampersands it writes are not escaped again. An apostrophe passes
// unchanged: the result fits element text and attributes in double quotes, not those in single
// quotes.
std::string EscapeXml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char ch : text) {
        switch (ch) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += ch;
        }
    }
    return escaped;
}

std::string RenderLayoutSvg(const Layout& layout, const SvgOptions& options) {
    return SvgRenderer(layout, options).Render();
}

}  // namespace vellix::composer
