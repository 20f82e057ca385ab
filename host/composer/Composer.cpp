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
// While lines go into the current column, the flow remembers the latest allowed point in
// the column (after its first line) and the rules that forbid every point after it. When
// the column is full and the next point is allowed, the next line starts the next column.
// When it is forbidden, the break moves back to the remembered point: the lines after it
// move to the top of the next column and the break is recorded with those rules as its
// causes. The moved lines are fewer than a column holds and every point between them is
// forbidden, so no line moves twice and the look-back never reaches past the lines the
// rules concern. When the column has no allowed point, the flow breaks at the column's
// foot and reports each rule that forbade that point (each rule of a paragraph once).
//
// Every line is placed once and moved at most once, and the remembered rules are checked
// only against the last few (their paragraphs are the current one and the one before), so
// the pass takes time proportional to the lines of the story.
#include "composer/Composer.h"

#include <algorithm>
#include <array>
#include <stdexcept>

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

// The rules that forbid the break before one line: the paragraph's own keep-together rule
// and the previous paragraph's keep with next.
struct Bans {
    std::array<RuleOfParagraph, 2> rules{};
    std::size_t count = 0;
    void Add(KeepRule rule, std::size_t paragraph) { rules[count++] = {rule, paragraph}; }
    std::span<const RuleOfParagraph> All() const { return {rules.data(), count}; }
};

struct LineOfParagraph {
    std::size_t paragraph;  // number
    std::size_t line;       // from 0
    std::size_t lineCount;
};

// Rules arrive in paragraph order, and only rules of the current paragraph and the one
// before can repeat, so looking at those at the back finds every repeat.
void AddOnce(std::vector<RuleOfParagraph>& rules, const RuleOfParagraph& rule) {
    for (auto it = rules.rbegin(); it != rules.rend() && it->paragraph + 1 >= rule.paragraph; ++it) {
        if (*it == rule) return;
    }
    rules.push_back(rule);
}

class Flow {
public:
    Flow(std::span<const Paragraph> story, const Geometry& geometry)
        : fStory(story),
          fLinesPerColumn(geometry.linesPerColumn),
          fColumnsPerPage(static_cast<std::size_t>(ColumnsPerPage(geometry))),
          fReported(story.size() + 1, 0) {
        fLayout.geometry = geometry;
        for (std::size_t frame = 0; frame < geometry.frameColumns.size(); ++frame) {
            for (int column = 0; column < geometry.frameColumns[frame]; ++column) {
                fFrameOf.push_back(static_cast<int>(frame));
                fColumnInFrame.push_back(column);
            }
        }
    }

    Layout Run() {
        std::vector<std::size_t> firstLines;
        firstLines.reserve(fStory.size());
        fLayout.lines.reserve(EstimatedLines());
        for (std::size_t index = 0; index < fStory.size(); ++index) {
            firstLines.push_back(fLayout.lines.size());
            PlaceParagraph(index);
        }
        for (std::size_t index = 0; index < fStory.size(); ++index) {
            const std::size_t end = index + 1 < firstLines.size() ? firstLines[index + 1] : fLayout.lines.size();
            fLayout.paragraphs.push_back(
                {index + 1, end - firstLines[index], fLayout.lines[firstLines[index]].at, fLayout.lines[end - 1].at});
        }
        if (!fLayout.lines.empty()) fLayout.pages = fLayout.lines.back().at.page;
        return std::move(fLayout);
    }

private:
    // About the lines of the story (a few more where words leave lines short), so that they
    // seldom grow by copying.
    std::size_t EstimatedLines() const {
        const auto width = static_cast<std::size_t>(fLayout.geometry.charactersPerLine);
        std::size_t lines = 0;
        for (const Paragraph& paragraph : fStory) lines += paragraph.text.size() / width + 1;
        return lines;
    }

    void PlaceParagraph(std::size_t index) {
        const Paragraph& paragraph = fStory[index];
        const std::size_t number = index + 1;
        std::vector<std::string> lines = BreakIntoLines(paragraph.text, fLayout.geometry.charactersPerLine);
        const std::size_t lineCount = lines.size();
        std::size_t linesWithPrevious = 0;
        if (index > 0 && paragraph.start != StartParagraph::Anywhere) {
            if (fStory[index - 1].keepWithNext > 0) {
                Report({KeepRule::KeepWithNext, number - 1}, fLayout.lines.back().at,
                       ParagraphMark(number) + " starts " + std::string(StartParagraphTitle(paragraph.start)) +
                           ", so the last line of " + ParagraphMark(number - 1) + " cannot stay with it");
            }
            MoveToStart(paragraph.start, number);
        } else if (index > 0) {
            linesWithPrevious = std::min(static_cast<std::size_t>(fStory[index - 1].keepWithNext), lineCount);
        }
        for (std::size_t line = 0; line < lineCount; ++line) {
            Bans bans;
            if (line > 0 && paragraph.keepTogether) {
                if (paragraph.keepAllLines) {
                    bans.Add(KeepRule::KeepAllLines, number);
                } else if (line < static_cast<std::size_t>(paragraph.keepFirst) ||
                           lineCount - line < static_cast<std::size_t>(paragraph.keepLast)) {
                    bans.Add(KeepRule::KeepStartEnd, number);
                }
            }
            if (line < linesWithPrevious) bans.Add(KeepRule::KeepWithNext, number - 1);
            PlaceLine(std::move(lines[line]), bans, {number, line, lineCount});
        }
    }

    void PlaceLine(std::string text, const Bans& bans, const LineOfParagraph& of) {
        if (fLine == fLinesPerColumn) {
            if (bans.count == 0) {
                JumpToColumn(fColumn + 1);
            } else if (fLatestAllowed > 0) {
                MoveBack(bans);
            } else {
                for (const RuleOfParagraph& ban : bans.All()) Report(ban, fLayout.lines.back().at, Explain(ban, of));
                JumpToColumn(fColumn + 1);
            }
        }
        if (fLine > 0) {
            if (bans.count == 0) {
                fLatestAllowed = fLine;
                fPending.clear();
            } else {
                for (const RuleOfParagraph& ban : bans.All()) AddOnce(fPending, ban);
            }
        }
        fLayout.lines.push_back({PositionOf(fColumn, fLine), of.paragraph, std::move(text)});
        ++fLine;
    }

    void MoveBack(const Bans& bans) {
        const auto moved = static_cast<std::size_t>(fLinesPerColumn - fLatestAllowed);
        std::vector<PlacedLine>& lines = fLayout.lines;
        KeepBreak keepBreak{lines[lines.size() - moved - 1].at, fLinesPerColumn - fLatestAllowed, std::move(fPending)};
        for (const RuleOfParagraph& ban : bans.All()) AddOnce(keepBreak.causes, ban);
        fLayout.breaks.push_back(std::move(keepBreak));
        JumpToColumn(fColumn + 1);
        for (std::size_t index = lines.size() - moved; index < lines.size(); ++index) {
            lines[index].at = PositionOf(fColumn, fLine++);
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
                    JumpToColumn(
                        fColumn - static_cast<std::size_t>(fColumnInFrame[offset]) +
                        static_cast<std::size_t>(fLayout.geometry.frameColumns[static_cast<std::size_t>(frame)]));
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
                if (atPageTop) fLayout.emptyPages.push_back({page, number});
                std::size_t target = page + 1;
                if (!fits(target)) fLayout.emptyPages.push_back({target++, number});
                JumpToColumn((target - 1) * fColumnsPerPage);
                break;
            }
        }
    }

    void JumpToColumn(std::size_t column) {
        fColumn = column;
        fLine = 0;
        fLatestAllowed = 0;
        fPending.clear();
    }

    Position PositionOf(std::size_t column, int line) const {
        const std::size_t offset = column % fColumnsPerPage;
        return {column / fColumnsPerPage + 1, fFrameOf[offset] + 1, fColumnInFrame[offset] + 1, line + 1};
    }

    void Report(const RuleOfParagraph& rule, const Position& at, std::string message) {
        const auto bit = static_cast<std::uint8_t>(1u << static_cast<unsigned>(rule.rule));
        if ((fReported[rule.paragraph] & bit) != 0) return;
        fReported[rule.paragraph] |= bit;
        fLayout.violations.push_back({rule.rule, rule.paragraph, at,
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
    int fLinesPerColumn;
    std::size_t fColumnsPerPage;
    std::vector<int> fFrameOf;            // by column of a page, from 0
    std::vector<int> fColumnInFrame;      // by column of a page, from 0
    std::vector<std::uint8_t> fReported;  // by paragraph number: a bit for each rule reported
    Layout fLayout;
    std::size_t fColumn = 0;  // through the whole story, from 0
    int fLine = 0;            // the next free line of the column, from 0
    int fLatestAllowed = 0;   // the latest line of the column (after its first) before which a break is allowed
    std::vector<RuleOfParagraph> fPending;  // the rules that forbid the breaks after fLatestAllowed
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

std::string KeptMark(const RuleOfParagraph& cause) {
    const char* phrase = "kept with next";
    if (cause.rule == KeepRule::KeepAllLines) phrase = "kept together";
    if (cause.rule == KeepRule::KeepStartEnd) phrase = "kept start/end";
    return std::string(phrase) + " (" + ParagraphMark(cause.paragraph) + ")";
}

std::string ParagraphMark(std::size_t paragraph) { return "\xC2\xB6" + std::to_string(paragraph); }

Layout Compose(std::span<const Paragraph> story, const Geometry& geometry) {
    ValidateGeometry(geometry);
    Validate(story);
    return Flow(story, geometry).Run();
}

}  // namespace vellix::composer
