/*
 * Draws a layout as boxed columns of text for a terminal. For each page the renderer first fills a
 * grid of slots, ordered column by column, with the page's lines and the marks of its keep breaks,
 * then prints the grid row by row across the columns of each frame. Cursors into a part's lists
 * only move forward, so its lines, breaks and empty pages must come in page order. Broken rules
 * are spooled as parts arrive and written by End, after the pages.
 */
#include "composer/LayoutText.h"

#include <algorithm>
#include <array>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "characters/TerminalText.h"
#include "composer/LineBreaker.h"
#include "composer/TextSpool.h"

namespace vellix::composer {
namespace {

constexpr std::string_view kReset = "\x1b[0m";
constexpr std::string_view kBold = "\x1b[1m";
constexpr std::string_view kRed = "\x1b[31m";
constexpr std::array<std::string_view, 6> kParagraphColours = {"\x1b[34m", "\x1b[32m", "\x1b[35m",
                                                               "\x1b[36m", "\x1b[33m", "\x1b[31m"};

// Takes a string rather than a char because a box-drawing character is three bytes in UTF-8.
std::string Repeat(std::string_view piece, std::size_t count) {
    std::string repeated;
    repeated.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i) repeated += piece;
    return repeated;
}

// The texts for the empty lines at a column's foot: a cause on each, the rest joined on the last.
std::vector<std::string> FootMarks(const KeepBreak& keepBreak) {
    // With 2 lines moved and causes A, B and C, the first mark names A and the second names B, C.
    // Where there are causes, linesMoved must be at least 1, or marks.back() would be called on an
    // empty list.
    const auto slots = static_cast<std::size_t>(keepBreak.linesMoved);
    std::vector<std::string> marks;
    for (std::size_t index = 0; index < keepBreak.causes.size(); ++index) {
        const std::string text = Shown(KeptMark(keepBreak.causes[index], keepBreak.causeStyles[index]));
        if (index < slots) {
            marks.push_back("\xE2\x86\x93 " + text);
        } else {
            marks.back() += ", " + text;
        }
    }
    return marks;
}

}  // namespace

class LayoutTextWriter::Renderer {
public:
    Renderer(std::ostream& out, const TextOptions& options) : fSink(out), fOptions(options) {}

    void Begin(const Geometry& geometry, std::size_t paragraphs) {
        fGeometry = geometry;
        fLines = static_cast<std::size_t>(geometry.linesPerColumn);
        fWidth = static_cast<std::size_t>(geometry.charactersPerLine);
        // The digits of the highest paragraph number: 120 paragraphs make a gutter of 3.
        // RenderSlot subtracts a number's length from it, so a number with more digits would make
        // the unsigned difference wrap round.
        fGutter = std::to_string(std::max<std::size_t>(paragraphs, 1)).size();
        fColumnsPerPage = static_cast<std::size_t>(ColumnsPerPage(geometry));
    }

    // A page at a time, so that the text in memory is never more than a page's.
    void Take(const LayoutPart& part) {
        fPart = &part;
        // The cursors index this part's own lists, so they start again with each part, while
        // fNextPage runs on from the part before.
        fNextLine = 0;
        fNextBreak = 0;
        fNextEmpty = 0;
        for (; fNextPage <= part.lastPage; ++fNextPage) {
            RenderPage(fNextPage);
            Flush();
        }
        fPart = nullptr;
        for (const Violation& violation : part.violations) {
            fViolations.AppendLine(Shown("  " + ParagraphMark(violation.paragraph) + " " +
                                         std::string(KeepRuleTitle(violation.rule)) + ": " + violation.message));
        }
    }

    void End() {
        RenderViolations();
        Flush();
    }

private:
    // A page's slots, column by column through the page: the line, or the mark, of each.
    struct Slot {
        const LineView* line = nullptr;
        std::string mark;
    };

    void RenderPage(std::size_t page) {
        if (fNextEmpty < fPart->emptyPages.size() && fPart->emptyPages[fNextEmpty].page == page) {
            fOut += "Page " + std::to_string(page) + ": left empty before " +
                    ParagraphMark(fPart->emptyPages[fNextEmpty++].paragraph) + "\n\n";
            return;
        }
        std::vector<Slot> slots(fColumnsPerPage * fLines);
        // Stops at the first line of another page, which is left for a later call.
        for (; fNextLine < fPart->lines.size() && fPart->lines[fNextLine].at.page == page; ++fNextLine) {
            const LineView& line = fPart->lines[fNextLine];
            slots[SlotIndex(line.at)].line = &line;
        }
        for (; fNextBreak < fPart->breaks.size() && fPart->breaks[fNextBreak].at.page == page; ++fNextBreak) {
            const KeepBreak& keepBreak = fPart->breaks[fNextBreak];
            std::size_t slot = SlotIndex(keepBreak.at);
            for (std::string& mark : FootMarks(keepBreak)) slots[++slot].mark = std::move(mark);
        }
        // Counts the columns of the frames already drawn, as the slots of all the page's frames
        // lie in one run.
        std::size_t firstColumn = 0;
        for (std::size_t frame = 0; frame < fGeometry.frameColumns.size(); ++frame) {
            const auto columns = static_cast<std::size_t>(fGeometry.frameColumns[frame]);
            fOut += "Page " + std::to_string(page) + ", frame " + std::to_string(frame + 1) + "\n";
            RenderFrame(std::span<const Slot>(slots).subspan(firstColumn * fLines, columns * fLines), columns);
            firstColumn += columns;
        }
        fOut += "\n";
    }

    std::size_t SlotIndex(const Position& at) const {
        std::size_t column = 0;
        for (int frame = 1; frame < at.frame; ++frame) {
            column += static_cast<std::size_t>(fGeometry.frameColumns[static_cast<std::size_t>(frame - 1)]);
        }
        column += static_cast<std::size_t>(at.column - 1);
        return column * fLines + static_cast<std::size_t>(at.line - 1);
    }

    void RenderFrame(std::span<const Slot> slots, std::size_t columns) {
        // Gutter, dividing bar and text: RenderSlot must fill exactly this many characters, or the
        // right-hand borders go out of line.
        const std::size_t inner = fGutter + 1 + fWidth;
        const std::string rule = Repeat("\xE2\x94\x80", inner);
        for (std::size_t column = 0; column < columns; ++column) {
            fOut += column == 0 ? "" : " ";
            fOut += "\xE2\x94\x8C" + rule + "\xE2\x94\x90";
        }
        fOut += "\n";
        for (std::size_t line = 0; line < fLines; ++line) {
            for (std::size_t column = 0; column < columns; ++column) {
                fOut += column == 0 ? "" : " ";
                fOut += "\xE2\x94\x82";
                RenderSlot(slots[column * fLines + line]);
                fOut += "\xE2\x94\x82";
            }
            fOut += "\n";
        }
        for (std::size_t column = 0; column < columns; ++column) {
            fOut += column == 0 ? "" : " ";
            fOut += "\xE2\x94\x94" + rule + "\xE2\x94\x98";
        }
        fOut += "\n";
    }

    void RenderSlot(const Slot& slot) {
        if (slot.line != nullptr) {
            const std::string number = std::to_string(slot.line->paragraph);
            // Paragraphs count from 1, and the colours come round again after six, so 1 and 7
            // share one.
            const std::string_view colour = kParagraphColours[(slot.line->paragraph - 1) % kParagraphColours.size()];
            fOut += std::string(fGutter - number.size(), ' ');
            Coloured(colour, number);
            fOut += "\xE2\x94\x82";
            // The line breaker shows a control character of the text as a blank already.
            Coloured(colour, slot.line->text);
            // Padding goes by characters, not bytes, since UTF-8 text can take several bytes for
            // one. The line must not be longer than fWidth, or the subtraction wraps round.
            fOut += std::string(fWidth - CountCharacters(slot.line->text), ' ');
            return;
        }
        // Shortening to fWidth keeps the padding below from wrapping round; a slot with neither
        // line nor mark comes out blank.
        const std::string mark = ShortenTo(slot.mark, fWidth);
        fOut += std::string(fGutter + 1, ' ');
        Coloured(kBold, mark);
        fOut += std::string(fWidth - CountCharacters(mark), ' ');
    }

    void RenderViolations() {
        if (fViolations.Empty()) {
            fOut += "Violations: none\n";
            return;
        }
        Coloured(kRed, "Violations:");
        fOut += "\n";
        // The spool is copied straight to fSink, so the heading waiting in fOut has to go out
        // first.
        Flush();
        fViolations.CopyTo(fSink, "\n");
        fSink << '\n';
    }

    void Coloured(std::string_view colour, std::string_view text) {
        // The reset after each piece keeps its colour out of the padding and borders; empty text
        // gets no codes.
        if (fOptions.colour && !text.empty()) {
            fOut += colour;
            fOut += text;
            fOut += kReset;
        } else {
            fOut += text;
        }
    }

    void Flush() {
        fSink << fOut;
        fOut.clear();
    }

    std::ostream& fSink;
    TextOptions fOptions;
    Geometry fGeometry;
    std::size_t fLines = 0;
    std::size_t fWidth = 0;
    std::size_t fGutter = 0;
    std::size_t fColumnsPerPage = 0;
    std::size_t fNextPage = 1;
    const LayoutPart* fPart = nullptr;  // the part being written: its next line, break and empty page
    std::size_t fNextLine = 0;
    std::size_t fNextBreak = 0;
    std::size_t fNextEmpty = 0;
    TextSpool fViolations;
    std::string fOut;
};

LayoutTextWriter::LayoutTextWriter(std::ostream& out, const TextOptions& options)
    : fRenderer(std::make_unique<Renderer>(out, options)) {}

LayoutTextWriter::~LayoutTextWriter() = default;

void LayoutTextWriter::Begin(const Geometry& geometry, std::size_t paragraphs) {
    fRenderer->Begin(geometry, paragraphs);
}

void LayoutTextWriter::Take(LayoutPart& part) { fRenderer->Take(part); }

void LayoutTextWriter::End() { fRenderer->End(); }

void WriteLayoutText(std::ostream& out, const Layout& layout, const TextOptions& options) {
    LayoutTextWriter writer(out, options);
    GiveLayout(layout, writer);
}

// Holds the whole drawing in memory, so WriteLayoutText suits long layouts better.
std::string RenderLayoutText(const Layout& layout, const TextOptions& options) {
    std::ostringstream text;
    WriteLayoutText(text, layout, options);
    return text.str();
}

}  // namespace vellix::composer
