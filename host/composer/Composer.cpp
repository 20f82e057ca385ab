// The flow: one greedy pass over the lines of the story with a bounded look-back.
//
// Columns are numbered through the whole story (page by page, frame by frame, left to
// right), so a place is a column number and a line in that column. Each paragraph is broken
// into lines and its lines are placed one after another. Every point between two lines of
// the story is a possible break, and the keep options forbid some of them:
// - keep lines together, all lines: every point inside the paragraph;
// - keep lines together, start/end: the points after fewer than Start lines or before fewer
//   than End lines of the paragraph (so a paragraph with fewer lines than Start + End has no
//   allowed point inside it);
// - keep with next N lines: the point after the paragraph and the points inside the first
//   min(N, lines) lines of the next paragraph.
// A start other than "Anywhere" forces a break before the paragraph instead (unless the
// paragraph is already at the top of such a place; the first paragraph of the story is at
// the top of everything): "In Next Column" goes to the next column, "In Next Frame" to the
// first column of the next frame, "On Next Page" to the first column of the next page, "On
// Next Odd Page" and "On Next Even Page" to the next page of that parity, recording any
// page left empty on the way. A paragraph that keeps with the next one whose start forces a
// break cannot be met: that is reported, and the forced break bans nothing.
//
// While lines go into the current column, the flow keeps the points of the column and the
// best of them to break at (composer/BreakChoice.h says how points compare). When the column
// is full, the next line starts the next column unless breaking at the foot costs more than
// the best point; then the break moves back to that point: the lines after it move to the
// top of the next column, where their points are costed again, and the break is recorded
// with the rules it keeps as its causes. Every rule that the break taken forbids is
// reported broken (each rule of a paragraph once, where it first broke) and costs nothing
// at later breaks. A rule that no column can hold is known before its paragraph is placed.
//
// Every line is placed once, and a break looks back over one column at most, so the pass
// takes time proportional to the lines of the story, and to a column's lines a break. Only
// the lines of the current column ever move, so a page is final once a line is placed on a
// later page: it then goes to the sink, and the flow holds the current page's lines alone.
#include "composer/Composer.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "composer/BreakChoice.h"
#include "composer/LineBreaker.h"

namespace vellix::composer {
namespace {

constexpr int kMaxKeepWithNext = 5;
constexpr int kMaxKeepLines = 50;

void Validate(std::span<const Paragraph> story) {
    for (std::size_t index = 0; index < story.size(); ++index) {
        const Paragraph& paragraph = story[index];
        const auto check = [&](const char* what, int value, int low, int high) {
            if (value < low || value > high) {
                throw std::invalid_argument("paragraph " + std::to_string(index + 1) + ": " + what + " is " +
                                            std::to_string(value) + "; expected " + std::to_string(low) + " to " +
                                            std::to_string(high));
            }
        };
        check("keep with next", paragraph.keepWithNext, 0, kMaxKeepWithNext);
        check("keep start lines", paragraph.keepFirst, 1, kMaxKeepLines);
        check("keep end lines", paragraph.keepLast, 1, kMaxKeepLines);
        check("start paragraph", static_cast<int>(paragraph.start), 0, 5);
    }
}

std::string Lines(std::size_t count) { return std::to_string(count) + (count == 1 ? " line" : " lines"); }

// About the lines of the story (a few more where words leave lines short), so that a whole
// layout's lines seldom grow by copying.
std::size_t EstimatedLines(std::span<const Paragraph> story, const Geometry& geometry) {
    const auto width = static_cast<std::size_t>(geometry.charactersPerLine);
    std::size_t lines = 0;
    for (const Paragraph& paragraph : story) lines += paragraph.text.size() / width + 1;
    return lines;
}

// Gathers the parts into one Layout; the flow keeps the lines in the layout's own list.
class LayoutCollector final : public LayoutSink {
public:
    explicit LayoutCollector(std::size_t estimatedLines) { fLayout.lines.reserve(estimatedLines); }

    std::vector<PlacedLine>& Lines() { return fLayout.lines; }

    void Begin(const Geometry& geometry, std::size_t paragraphs) override {
        fLayout.geometry = geometry;
        fLayout.paragraphs.reserve(paragraphs);
    }

    void Take(LayoutPart& part) override {
        fLayout.pages = part.lastPage;
        MoveAppend(fLayout.paragraphs, part.paragraphs);
        MoveAppend(fLayout.breaks, part.breaks);
        MoveAppend(fLayout.emptyPages, part.emptyPages);
        MoveAppend(fLayout.violations, part.violations);
    }

    void End() override {}

    Layout TakeLayout() { return std::move(fLayout); }

private:
    template <typename Item>
    static void MoveAppend(std::vector<Item>& to, std::vector<Item>& from) {
        to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    }

    Layout fLayout;
};

class Flow {
public:
    // With `keptLines`, the lines stay there once given to the sink.
    Flow(std::span<const Paragraph> story, const Geometry& geometry, LayoutSink& sink,
         std::vector<PlacedLine>* keptLines)
        : fStory(story),
          fGeometry(geometry),
          fSink(sink),
          fLinesPerColumn(geometry.linesPerColumn),
          fColumnsPerPage(static_cast<std::size_t>(ColumnsPerPage(geometry))),
          fLines(keptLines != nullptr ? *keptLines : fHeldLines),
          fKeepLines(keptLines != nullptr),
          fNextPageColumn(fColumnsPerPage),
          fLedger(story.size()),
          fColumnBreaks(geometry.linesPerColumn) {
        for (std::size_t frame = 0; frame < geometry.frameColumns.size(); ++frame) {
            for (int column = 0; column < geometry.frameColumns[frame]; ++column) {
                fFrameOf.push_back(static_cast<int>(frame));
                fColumnInFrame.push_back(column);
            }
        }
    }

    void Run() {
        fSink.Begin(fGeometry, fStory.size());
        for (std::size_t index = 0; index < fStory.size(); ++index) PlaceParagraph(index);
        Emit(fLines.size() == fGiven ? 1 : fLines.back().at.page, true);
        fSink.End();
    }

private:
    // Gives the sink the pages through `lastPage`, which no later break can change.
    void Emit(std::size_t lastPage, bool storyEnds = false) {
        const auto onLaterPage = [lastPage](const auto& item) { return item.at.page > lastPage; };
        const auto breaks = std::find_if(fBreaks.begin(), fBreaks.end(), onLaterPage);
        fPart.lastPage = lastPage;
        const auto given = fLines.begin() + static_cast<std::ptrdiff_t>(fGiven);
        const auto later = std::find_if(given, fLines.end(), onLaterPage);
        fPart.lines = std::span<const PlacedLine>(given, later);
        fPart.breaks.assign(std::make_move_iterator(fBreaks.begin()), std::make_move_iterator(breaks));
        fBreaks.erase(fBreaks.begin(), breaks);
        fPart.emptyPages.swap(fEmptyPages);
        fPart.violations.swap(fViolations);
        for (const PlacedLine& line : fPart.lines) {
            if (line.paragraph == fOpen.paragraph) {
                ++fOpen.lineCount;
                fOpen.last = line.at;
                continue;
            }
            if (fOpen.paragraph != 0) fPart.paragraphs.push_back(fOpen);
            fOpen = {line.paragraph, 1, line.at, line.at};
        }
        if (storyEnds && fOpen.paragraph != 0) fPart.paragraphs.push_back(fOpen);
        fSink.Take(fPart);
        if (fKeepLines) {
            fGiven = static_cast<std::size_t>(later - fLines.begin());
        } else {
            fLines.erase(fLines.begin(), later);
        }
        fPart.lines = {};
        fPart.paragraphs.clear();
        fPart.breaks.clear();
        fPart.emptyPages.clear();
        fPart.violations.clear();
    }

    void PlaceParagraph(std::size_t index) {
        const Paragraph& paragraph = fStory[index];
        const std::size_t number = index + 1;
        std::vector<std::string> lines = BreakIntoLines(paragraph.text, fGeometry.charactersPerLine);
        const std::size_t lineCount = lines.size();
        std::size_t linesWithPrevious = 0;
        if (index > 0 && paragraph.start != StartParagraph::Anywhere) {
            if (fStory[index - 1].keepWithNext > 0) {
                Report({KeepRule::KeepWithNext, number - 1}, fLines.back().at,
                       ParagraphMark(number) + " starts " + std::string(StartParagraphTitle(paragraph.start)) +
                           ", so the last line of " + ParagraphMark(number - 1) + " cannot stay with it");
            }
            MoveToStart(paragraph.start, number);
        } else if (index > 0) {
            linesWithPrevious = std::min(static_cast<std::size_t>(fStory[index - 1].keepWithNext), lineCount);
        }
        MarkUnkeepable(paragraph, number, lineCount, linesWithPrevious);
        for (std::size_t line = 0; line < lineCount; ++line) {
            BreakPoint point{{number, line, lineCount}};
            if (line > 0 && paragraph.keepTogether) {
                if (paragraph.keepAllLines) {
                    point.Ban(KeepRule::KeepAllLines, number);
                } else if (line < static_cast<std::size_t>(paragraph.keepFirst) ||
                           lineCount - line < static_cast<std::size_t>(paragraph.keepLast)) {
                    point.Ban(KeepRule::KeepStartEnd, number);
                }
            }
            if (line < linesWithPrevious) point.Ban(KeepRule::KeepWithNext, number - 1);
            PlaceLine(std::move(lines[line]), point);
        }
    }

    // The rules of the paragraph, and the keep with next that reaches into it, whose lines
    // are more than a column holds.
    void MarkUnkeepable(const Paragraph& paragraph, std::size_t number, std::size_t lineCount,
                        std::size_t linesWithPrevious) {
        const auto column = static_cast<std::size_t>(fLinesPerColumn);
        if (paragraph.keepTogether) {
            const auto first = static_cast<std::size_t>(paragraph.keepFirst);
            const auto last = static_cast<std::size_t>(paragraph.keepLast);
            const bool whole = paragraph.keepAllLines || lineCount < first + last;
            if (whole ? lineCount > column : std::max(first, last) > column) {
                fLedger.MarkUnkeepable(
                    {paragraph.keepAllLines ? KeepRule::KeepAllLines : KeepRule::KeepStartEnd, number});
            }
        }
        if (linesWithPrevious + 1 > column) fLedger.MarkUnkeepable({KeepRule::KeepWithNext, number - 1});
    }

    void PlaceLine(std::string text, const BreakPoint& point) {
        if (fLine == fLinesPerColumn) {
            const BreakCost footCost = point.banCount == 0 ? 0 : CostOf(point, fLedger);
            if (footCost > 0 && fColumnBreaks.Best() > 0 && fColumnBreaks.BestCost() < footCost) {
                MoveBack(point);
            } else {
                BreakRules(point, fLines.back().at);
                JumpToColumn(fColumn + 1);
            }
        }
        fColumnBreaks.Add(point, fLedger);
        if (fColumn >= fNextPageColumn) {
            Emit(fColumn / fColumnsPerPage);
            fNextPageColumn = (fColumn / fColumnsPerPage + 1) * fColumnsPerPage;
        }
        fLines.push_back({PositionOf(fColumn, fLine), point.before.paragraph, std::move(text)});
        ++fLine;
    }

    // Breaks at the best point of the full column instead of at its foot, before `foot`.
    void MoveBack(const BreakPoint& foot) {
        const std::size_t kept = fColumnBreaks.Best();
        const std::size_t moved = static_cast<std::size_t>(fLinesPerColumn) - kept;
        std::vector<PlacedLine>& lines = fLines;
        const Position at = lines[lines.size() - moved - 1].at;
        KeepBreak& taken = fBreaks.emplace_back(
            KeepBreak{at, static_cast<int>(moved), fColumnBreaks.RulesKeptBy(kept, foot, fLedger), {}});
        for (const RuleOfParagraph& cause : taken.causes) {
            const Paragraph& keeping = fStory[cause.paragraph - 1];
            taken.causeStyles.push_back(cause.rule == KeepRule::KeepWithNext ? keeping.keepWithNextStyle
                                                                             : keeping.keepLinesStyle);
        }
        BreakRules(fColumnBreaks.At(kept), at);
        fColumnBreaks.MoveToNextColumn(kept, fLedger);
        ++fColumn;
        fLine = 0;
        for (std::size_t index = lines.size() - moved; index < lines.size(); ++index) {
            lines[index].at = PositionOf(fColumn, fLine++);
        }
    }

    // Reports the rules that a break at `point`, after the line at `at`, breaks.
    void BreakRules(const BreakPoint& point, const Position& at) {
        for (const RuleOfParagraph& ban : point.Bans()) {
            if (!fLedger.IsBroken(ban)) Report(ban, at, Explain(ban, point.before));
        }
    }

    void MoveToStart(StartParagraph start, std::size_t number) {
        if (fLine == fLinesPerColumn) JumpToColumn(fColumn + 1);
        const std::size_t offset = fColumn % fColumnsPerPage;
        const std::size_t page = fColumn / fColumnsPerPage + 1;
        const bool atColumnTop = fLine == 0;
        const bool atFrameTop = atColumnTop && fColumnInFrame[offset] == 0;
        const bool atPageTop = atColumnTop && offset == 0;
        switch (start) {
            case StartParagraph::Anywhere:
                break;
            case StartParagraph::InNextColumn:
                if (!atColumnTop) JumpToColumn(fColumn + 1);
                break;
            case StartParagraph::InNextFrame:
                if (!atFrameTop) {
                    const int frame = fFrameOf[offset];
                    JumpToColumn(fColumn - static_cast<std::size_t>(fColumnInFrame[offset]) +
                                 static_cast<std::size_t>(fGeometry.frameColumns[static_cast<std::size_t>(frame)]));
                }
                break;
            case StartParagraph::OnNextPage:
                if (!atPageTop) JumpToColumn(page * fColumnsPerPage);
                break;
            case StartParagraph::OnNextOddPage:
            case StartParagraph::OnNextEvenPage: {
                const bool odd = start == StartParagraph::OnNextOddPage;
                const auto fits = [odd](std::size_t candidate) { return (candidate % 2 == 1) == odd; };
                if (atPageTop && fits(page)) break;
                if (atPageTop) fEmptyPages.push_back({page, number});
                std::size_t target = page + 1;
                if (!fits(target)) fEmptyPages.push_back({target++, number});
                JumpToColumn((target - 1) * fColumnsPerPage);
                break;
            }
        }
    }

    void JumpToColumn(std::size_t column) {
        fColumn = column;
        fLine = 0;
        fColumnBreaks.Clear();
    }

    Position PositionOf(std::size_t column, int line) const {
        const std::size_t offset = column % fColumnsPerPage;
        return {column / fColumnsPerPage + 1, fFrameOf[offset] + 1, fColumnInFrame[offset] + 1, line + 1};
    }

    void Report(const RuleOfParagraph& rule, const Position& at, std::string message) {
        if (!fLedger.MarkBroken(rule)) return;
        fViolations.push_back({rule.rule, rule.paragraph, at,
                               message + ", at the foot of page " + std::to_string(at.page) + ", frame " +
                                   std::to_string(at.frame) + ", column " + std::to_string(at.column)});
    }

    // Why a break before the line `of` breaks `ban`.
    std::string Explain(const RuleOfParagraph& ban, const LineOfParagraph& of) const {
        const Paragraph& paragraph = fStory[ban.paragraph - 1];
        const auto [number, line, lineCount] = of;
        const std::string breaksAfter = ParagraphMark(number) + " breaks after its line " + std::to_string(line);
        switch (ban.rule) {
            case KeepRule::KeepAllLines:
                if (lineCount > static_cast<std::size_t>(fLinesPerColumn)) {
                    return ParagraphMark(number) + " has " + Lines(lineCount) + ", more than a column holds (" +
                           std::to_string(fLinesPerColumn) + "); it breaks after its line " + std::to_string(line);
                }
                return breaksAfter + " of " + std::to_string(lineCount) +
                       ": with the lines kept with it, it does not fit in a column of " + Lines(fLinesPerColumn);
            case KeepRule::KeepStartEnd: {
                const auto first = static_cast<std::size_t>(paragraph.keepFirst);
                const auto last = static_cast<std::size_t>(paragraph.keepLast);
                if (lineCount < first + last) {
                    return breaksAfter + " of " + std::to_string(lineCount) + ", though with fewer lines than " +
                           std::to_string(first) + " at the start and " + std::to_string(last) +
                           " at the end it stays whole";
                }
                return breaksAfter + ", within its " + (line < first ? "first " + Lines(first) : "last " + Lines(last));
            }
            case KeepRule::KeepWithNext:
                if (line == 0) {
                    return ParagraphMark(number) + " starts in the next column, away from the last line of " +
                           ParagraphMark(ban.paragraph);
                }
                return breaksAfter + ", within its first " + Lines(static_cast<std::size_t>(paragraph.keepWithNext)) +
                       " that keep with the last line of " + ParagraphMark(ban.paragraph);
        }
        return {};
    }

    std::span<const Paragraph> fStory;
    const Geometry& fGeometry;
    LayoutSink& fSink;
    int fLinesPerColumn;
    std::size_t fColumnsPerPage;
    std::vector<int> fFrameOf;        // by column of a page, from 0
    std::vector<int> fColumnInFrame;  // by column of a page, from 0
    // What the sink has not been given yet: the lines from the current page's first on, after
    // the lines given where they are kept.
    std::vector<PlacedLine> fHeldLines;
    std::vector<PlacedLine>& fLines;
    bool fKeepLines;
    std::size_t fGiven = 0;
    std::vector<KeepBreak> fBreaks;
    std::vector<EmptyPage> fEmptyPages;
    std::vector<Violation> fViolations;
    std::size_t fNextPageColumn;  // the first column of the page after that of the first line held
    ParagraphPlacement fOpen;     // of the paragraph of the last line given, which may go on
    LayoutPart fPart;
    std::size_t fColumn = 0;  // through the whole story, from 0
    int fLine = 0;            // the next free line of the column, from 0
    RuleLedger fLedger;
    ColumnBreaks fColumnBreaks;
};

}  // namespace

std::optional<StartParagraph> StartParagraphFromValue(std::int32_t value) {
    if (value < 0 || value > 5) return std::nullopt;
    return static_cast<StartParagraph>(value);
}

std::string_view StartParagraphTitle(StartParagraph start) {
    switch (start) {
        case StartParagraph::Anywhere:
            return "Anywhere";
        case StartParagraph::InNextColumn:
            return "In Next Column";
        case StartParagraph::OnNextPage:
            return "On Next Page";
        case StartParagraph::InNextFrame:
            return "In Next Frame";
        case StartParagraph::OnNextOddPage:
            return "On Next Odd Page";
        case StartParagraph::OnNextEvenPage:
            return "On Next Even Page";
    }
    return {};
}

std::string_view KeepRuleKey(KeepRule rule) {
    switch (rule) {
        case KeepRule::KeepWithNext:
            return "keepWithNext";
        case KeepRule::KeepAllLines:
            return "keepAllLines";
        case KeepRule::KeepStartEnd:
            return "keepStartEnd";
    }
    return {};
}

std::string_view KeepRuleTitle(KeepRule rule) {
    switch (rule) {
        case KeepRule::KeepWithNext:
            return "keep with next";
        case KeepRule::KeepAllLines:
            return "keep lines together, all lines";
        case KeepRule::KeepStartEnd:
            return "keep lines together, start/end";
    }
    return {};
}

std::string KeptMark(const RuleOfParagraph& cause, std::string_view style) {
    const char* phrase = "kept with next";
    if (cause.rule == KeepRule::KeepAllLines) phrase = "kept together";
    if (cause.rule == KeepRule::KeepStartEnd) phrase = "kept start/end";
    return std::string(phrase) + " (" + (style.empty() ? ParagraphMark(cause.paragraph) : std::string(style)) + ")";
}

std::string ParagraphMark(std::size_t paragraph) { return "\xC2\xB6" + std::to_string(paragraph); }

namespace {

void Flows(std::span<const Paragraph> story, const Geometry& geometry, LayoutSink& sink,
           std::vector<PlacedLine>* keptLines) {
    ValidateGeometry(geometry);
    Validate(story);
    Flow(story, geometry, sink, keptLines).Run();
}

}  // namespace

void Compose(std::span<const Paragraph> story, const Geometry& geometry, LayoutSink& sink) {
    Flows(story, geometry, sink, nullptr);
}

Layout Compose(std::span<const Paragraph> story, const Geometry& geometry) {
    LayoutCollector collector(EstimatedLines(story, geometry));
    Flows(story, geometry, collector, &collector.Lines());
    return collector.TakeLayout();
}

void GiveLayout(const Layout& layout, LayoutSink& sink) {
    sink.Begin(layout.geometry, layout.paragraphs.size());
    LayoutPart part{layout.pages, layout.lines, layout.paragraphs, layout.breaks, layout.emptyPages, layout.violations};
    sink.Take(part);
    sink.End();
}

}  // namespace vellix::composer
