/*
 * Breaks a story's paragraphs into lines and gives the lines places in columns, handing finished
 * pages to a sink. Run feeds paragraphs to PlaceParagraph, which notes the keep rules that forbid
 * a break before a line and passes the line to PlaceLine. There a full column either ends at its
 * foot or has its tail moved on by MoveBack, and the first line on a later page makes Emit give
 * the pages before it. The state that survives a stop is fState; its cursor advances after a line
 * is placed, and the watcher hears of a part only then.
 */
#include "composer/Flow.h"

#include <algorithm>
#include <iterator>

#include "composer/LineBreaker.h"

namespace vellix::composer {
namespace {

std::string Lines(std::size_t count) { return std::to_string(count) + (count == 1 ? " line" : " lines"); }

}  // namespace

// What of a paragraph the flow needs while it places its lines, copied out of the source,
// whose paragraph may change as the flow reads others to explain a break.
struct Flow::KeepOptions {
    // The line counts become std::size_t to be compared with line indexes; keepWithNext stays an
    // int, as FlowState carries it.
    explicit KeepOptions(const Paragraph& paragraph)
        : keepWithNext(paragraph.keepWithNext),
          keepTogether(paragraph.keepTogether),
          keepAllLines(paragraph.keepAllLines),
          keepFirst(static_cast<std::size_t>(paragraph.keepFirst)),
          keepLast(static_cast<std::size_t>(paragraph.keepLast)),
          start(paragraph.start) {}

    int keepWithNext;
    bool keepTogether;
    bool keepAllLines;
    std::size_t keepFirst;
    std::size_t keepLast;
    StartParagraph start;
};

// With three columns a page nextPageColumn starts at 3, so lines in columns 0 to 2 give nothing to
// the sink.
FlowState::FlowState(const Geometry& geometry)
    : nextPageColumn(static_cast<std::size_t>(ColumnsPerPage(geometry))), columnBreaks(geometry.linesPerColumn) {}

std::string_view FlowState::TextOf(std::size_t index) const {
    const std::size_t start = index == 0 ? 0 : lines[index - 1].textEnd;
    return std::string_view(text).substr(start, lines[index].textEnd - start);
}

// The ends that remain are shifted to match the shortened text: ends 5, 12 and 20 with a count of
// 1 become 7 and 15.
void FlowState::DropLines(std::size_t count) {
    if (count == 0) return;
    const std::size_t bytes = lines[count - 1].textEnd;
    text.erase(0, bytes);
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count));
    for (FlowLine& held : lines) held.textEnd -= bytes;
}

// Story, geometry and sink are held by reference and must outlive the flow.
Flow::Flow(ParagraphSource& story, const Geometry& geometry, LayoutSink& sink)
    : fStory(story),
      fGeometry(geometry),
      fSink(sink),
      fLinesPerColumn(geometry.linesPerColumn),
      fColumnsPerPage(static_cast<std::size_t>(ColumnsPerPage(geometry))),
      fState(geometry) {
    // Flattens the frames into two tables by column of a page: frames of 2 and 1 columns give
    // fFrameOf {0, 0, 1} and fColumnInFrame {0, 1, 0}.
    for (std::size_t frame = 0; frame < geometry.frameColumns.size(); ++frame) {
        for (int column = 0; column < geometry.frameColumns[frame]; ++column) {
            fFrameOf.push_back(static_cast<int>(frame));
            fColumnInFrame.push_back(column);
        }
    }
}

// Must come before Run: without the flag Emit drops the lines it gives, and they cannot be had
// back.
void Flow::KeepLines(std::size_t expected) {
    fKeepLines = true;
    fState.lines.reserve(expected);
}

// Copies each text into a string of its own before DropLines erases the text that TextOf points
// into.
std::vector<PlacedLine> Flow::TakeLines() {
    std::vector<PlacedLine> lines;
    lines.reserve(fState.lines.size());
    for (std::size_t index = 0; index < fState.lines.size(); ++index) {
        const FlowLine& line = fState.lines[index];
        lines.push_back({line.at, line.paragraph, std::string(fState.TextOf(index))});
    }
    fState.DropLines(fState.lines.size());
    return lines;
}

bool Flow::Run(FlowWatcher* watcher) {
    fSink.Begin(fGeometry, fStory.Count());
    while (fState.next.paragraph < fStory.Count()) {
        // A stopped flow skips the last Emit and End, so the lines not yet given stay in fState.
        if (!PlaceParagraph(watcher)) return false;
    }
    // Once a line is placed, at least one is not yet given, because PlaceLine emits before it adds
    // its line. The two sizes are equal for a story without paragraphs, which still gets its page
    // 1.
    Emit(fState.lines.size() == fState.given ? 1 : fState.lines.back().at.page, 0);
    fSink.End();
    return true;
}

// Gives the sink the pages through `lastPage`, which no later break can change, before a line
// of the paragraph numbered `nextParagraph` is placed (0 at the story's end).
void Flow::Emit(std::size_t lastPage, std::size_t nextParagraph) {
    FlowState& state = fState;
    const auto onLaterPage = [lastPage](const auto& item) { return item.at.page > lastPage; };
    // Breaks and lines are recorded in page order, so what belongs to this part is a prefix of
    // what is held. Lines that MoveBack has just carried to the new page lie past `later` and
    // stay.
    const auto breaks = std::find_if(state.breaks.begin(), state.breaks.end(), onLaterPage);
    fPart.lastPage = lastPage;
    const auto given = state.lines.begin() + static_cast<std::ptrdiff_t>(state.given);
    const auto later = std::find_if(given, state.lines.end(), onLaterPage);
    const auto givenUpTo = static_cast<std::size_t>(later - state.lines.begin());
    fPartLines.clear();
    for (std::size_t index = state.given; index < givenUpTo; ++index) {
        // These views point into the state's text, which DropLines may erase below, so a sink has
        // to copy what it keeps before Take returns.
        fPartLines.push_back({state.lines[index].at, state.lines[index].paragraph, state.TextOf(index)});
    }
    fPart.lines = fPartLines;
    fPart.breaks.assign(std::make_move_iterator(state.breaks.begin()), std::make_move_iterator(breaks));
    state.breaks.erase(state.breaks.begin(), breaks);
    // Empty pages and violations are recorded before the flow leaves their page, so they go whole,
    // without a search by page. The swap leaves the state the part's cleared vectors.
    fPart.emptyPages.swap(state.emptyPages);
    fPart.violations.swap(state.violations);
    ParagraphPlacement& open = state.open;
    // Gathers the lines into one placement for each paragraph. `open` lives in the state, so a
    // paragraph that spans several parts is counted on through them; its paragraph number 0 means
    // that none is open.
    for (const LineView& line : fPart.lines) {
        if (line.paragraph == open.paragraph) {
            ++open.lineCount;
            open.last = line.at;
            continue;
        }
        if (open.paragraph != 0) fPart.paragraphs.push_back(open);
        open = {line.paragraph, 1, line.at, line.at};
    }
    // A paragraph whose lines are all given is given with them, so that what the flow carries
    // to the next page holds nothing of the pages before.
    const std::size_t goesOn = later != state.lines.end() ? later->paragraph : nextParagraph;
    if (open.paragraph != 0 && open.paragraph != goesOn) {
        fPart.paragraphs.push_back(open);
        open = {};
    }
    fSink.Take(fPart);
    if (fKeepLines) {
        state.given = givenUpTo;
    } else {
        state.DropLines(givenUpTo);
    }
    // The sink may have moved things out of the part, so it is emptied before it is filled again.
    fPart.lines = {};
    fPart.paragraphs.clear();
    fPart.breaks.clear();
    fPart.emptyPages.clear();
    fPart.violations.clear();
    // The watcher is not told here: the line that caused this part is not placed yet and the
    // cursor still points at it, so PlaceParagraph does it afterwards.
    fPartGiven = true;
}

// Places the paragraph at the cursor from the cursor's line on; false when the watcher
// stopped the flow after a part.
bool Flow::PlaceParagraph(FlowWatcher* watcher) {
    const std::size_t index = fState.next.paragraph;
    const std::size_t number = index + 1;
    const Paragraph& paragraph = fStory.At(index);
    // Comes before the copy, since KeepOptions casts the counts to unsigned, where a negative one
    // would turn huge.
    ValidateParagraph(paragraph, index);
    const KeepOptions options(paragraph);
    fParagraphText.assign(paragraph.text);
    // A flow that goes on inside a paragraph breaks the whole of it again and skips to the
    // cursor's line. The line texts are views, so their buffers must stay untouched until the loop
    // ends.
    BreakIntoLines(fParagraphText, fGeometry.charactersPerLine, fCleanText, fLineTexts);
    const std::size_t lineCount = fLineTexts.size();
    // Opening the ledger entry, the forced start and the unkeepable marks belong to the
    // paragraph's first line. On resuming further in, the state already holds their effects, and a
    // second MoveToStart could jump again.
    const bool starts = fState.next.line == 0;
    if (starts) fState.ledger.OpenNext();
    std::size_t linesWithPrevious = 0;
    if (index > 0 && options.start != StartParagraph::Anywhere) {
        if (starts && fState.previousKeepWithNext > 0) {
            Report({KeepRule::KeepWithNext, number - 1}, fState.lines.back().at,
                   ParagraphMark(number) + " starts " + std::string(StartParagraphTitle(options.start)) +
                       ", so the last line of " + ParagraphMark(number - 1) + " cannot stay with it");
        }
        if (starts) MoveToStart(options.start, number);
    } else if (index > 0) {
        // Not limited to `starts`: previousKeepWithNext is replaced after the paragraph's last
        // line, so this comes out the same when the flow resumes inside it.
        linesWithPrevious = std::min(static_cast<std::size_t>(fState.previousKeepWithNext), lineCount);
    }
    if (starts) MarkUnkeepable(options, number, lineCount, linesWithPrevious);
    for (std::size_t line = fState.next.line; line < lineCount; ++line) {
        BreakPoint point{{number, line, lineCount}};
        if (line > 0 && options.keepTogether) {
            if (options.keepAllLines) {
                point.Ban(KeepRule::KeepAllLines, number);
            } else if (line < options.keepFirst || lineCount - line < options.keepLast) {
                point.Ban(KeepRule::KeepStartEnd, number);
            }
        }
        if (line < linesWithPrevious) point.Ban(KeepRule::KeepWithNext, number - 1);
        PlaceLine(fLineTexts[line], point);
        if (line + 1 < lineCount) {
            fState.next.line = line + 1;
        } else {
            fState.next = {index + 1, 0};
            fState.previousKeepWithNext = options.keepWithNext;
        }
        // By now the line is placed and the cursor is past it, so a copy of the state resumes with
        // the next line, neither losing nor repeating one.
        if (fPartGiven) {
            fPartGiven = false;
            if (watcher != nullptr && !watcher->PartGiven(fState)) return false;
        }
    }
    return true;
}

// The rules of the paragraph, and the keep with next that reaches into it, whose lines
// are more than a column holds.
void Flow::MarkUnkeepable(const KeepOptions& options, std::size_t number, std::size_t lineCount,
                          std::size_t linesWithPrevious) {
    const auto column = static_cast<std::size_t>(fLinesPerColumn);
    if (options.keepTogether) {
        // Too few lines for both ends make the paragraph one block. In a column of 4 lines with
        // both ends at 3, five lines are a block that does not fit, while six can split 3 and 3.
        const bool whole = options.keepAllLines || lineCount < options.keepFirst + options.keepLast;
        if (whole ? lineCount > column : std::max(options.keepFirst, options.keepLast) > column) {
            fState.ledger.MarkUnkeepable(
                {options.keepAllLines ? KeepRule::KeepAllLines : KeepRule::KeepStartEnd, number});
        }
    }
    // The 1 is the last line of the paragraph before: in a column of 4 lines, 3 kept lines still
    // fit with it and 4 do not.
    if (linesWithPrevious + 1 > column) fState.ledger.MarkUnkeepable({KeepRule::KeepWithNext, number - 1});
}

// The break is settled before the line's own point is added, so that the point joins the column
// where the line lands. Emit follows but comes before the line is stored.
void Flow::PlaceLine(std::string_view text, const BreakPoint& point) {
    FlowState& state = fState;
    if (state.line == fLinesPerColumn) {
        const BreakCost footCost = point.banCount == 0 ? 0 : CostOf(point, state.ledger);
        // Point 0 is the top of the column, and a break there would leave the column empty, so the
        // best point must lie lower. On equal cost the foot wins and no line moves.
        if (footCost > 0 && state.columnBreaks.Best() > 0 && state.columnBreaks.BestCost() < footCost) {
            MoveBack(point);
        } else {
            BreakRules(point, state.lines.back().at);
            JumpToColumn(state.column + 1);
        }
    }
    state.columnBreaks.Add(point, state.ledger);
    // No point of the column reaches a rule of a paragraph before the one before its first
    // line.
    state.ledger.ForgetBefore(state.columnBreaks.At(0).before.paragraph - 1);
    if (state.column >= state.nextPageColumn) {
        Emit(state.column / fColumnsPerPage, point.before.paragraph);
        // Taken from the column reached, not by adding one page, because a forced start may have
        // skipped a page.
        state.nextPageColumn = (state.column / fColumnsPerPage + 1) * fColumnsPerPage;
    }
    state.text += text;
    state.lines.push_back({PositionOf(state.column, state.line), point.before.paragraph, state.text.size()});
    ++state.line;
}

// Breaks at the best point of the full column instead of at its foot, before `foot`.
void Flow::MoveBack(const BreakPoint& foot) {
    FlowState& state = fState;
    // The index of a point is the number of column lines above it. With 10 lines and the best
    // point at 8, two lines move, and the waiting line becomes the third of the next column.
    const std::size_t kept = state.columnBreaks.Best();
    const std::size_t moved = static_cast<std::size_t>(fLinesPerColumn) - kept;
    std::vector<FlowLine>& lines = state.lines;
    const Position at = lines[lines.size() - moved - 1].at;
    // The causes are worked out first, while the ledger and the column's points are as they were
    // when the break was chosen. BreakRules then marks rules broken, and MoveToNextColumn comes
    // last so that it costs the moved points by the new ledger.
    KeepBreak taken{at, static_cast<int>(moved), state.columnBreaks.RulesKeptBy(kept, foot, state.ledger), {}};
    // causeStyles runs parallel to causes, one style for each cause in the same order.
    for (const RuleOfParagraph& cause : taken.causes) {
        const Paragraph& keeping = fStory.At(cause.paragraph - 1);
        taken.causeStyles.push_back(cause.rule == KeepRule::KeepWithNext ? keeping.keepWithNextStyle
                                                                         : keeping.keepLinesStyle);
    }
    state.breaks.push_back(std::move(taken));
    BreakRules(state.columnBreaks.At(kept), at);
    state.columnBreaks.MoveToNextColumn(kept, state.ledger);
    ++state.column;
    state.line = 0;
    for (std::size_t index = lines.size() - moved; index < lines.size(); ++index) {
        lines[index].at = PositionOf(state.column, state.line++);
    }
}

// Reports the rules that a break at `point`, after the line at `at`, breaks.
void Flow::BreakRules(const BreakPoint& point, const Position& at) {
    for (const RuleOfParagraph& ban : point.Bans()) {
        // Asking the ledger first saves Explain from reading a paragraph and building a message
        // that Report would discard.
        if (!fState.ledger.IsBroken(ban)) Report(ban, at, Explain(ban, point.before));
    }
}

void Flow::MoveToStart(StartParagraph start, std::size_t number) {
    FlowState& state = fState;
    // A full column counts as the top of the next one. If it was the last of its page, a paragraph
    // that starts on the next page then needs no further jump.
    if (state.line == fLinesPerColumn) JumpToColumn(state.column + 1);
    const std::size_t offset = state.column % fColumnsPerPage;
    const std::size_t page = state.column / fColumnsPerPage + 1;
    const bool atColumnTop = state.line == 0;
    const bool atFrameTop = atColumnTop && fColumnInFrame[offset] == 0;
    const bool atPageTop = atColumnTop && offset == 0;
    switch (start) {
        case StartParagraph::Anywhere:
            break;
        case StartParagraph::InNextColumn:
            if (!atColumnTop) JumpToColumn(state.column + 1);
            break;
        case StartParagraph::InNextFrame:
            if (!atFrameTop) {
                const int frame = fFrameOf[offset];
                // Steps back to the frame's first column, then over the frame. With frames of 2
                // and 1 columns, column 1 gives 1 - 1 + 2 = 2, the second frame, and column 2
                // gives 2 - 0 + 1 = 3, the next page.
                JumpToColumn(state.column - static_cast<std::size_t>(fColumnInFrame[offset]) +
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
            // At the top of a page of the wrong parity that page itself stays empty, and the one
            // after it fits. From the middle of page 1 to an odd page, page 2 is recorded empty
            // and the target becomes 3; from the middle of page 2 it is 3 at once.
            if (atPageTop) state.emptyPages.push_back({page, number});
            std::size_t target = page + 1;
            if (!fits(target)) state.emptyPages.push_back({target++, number});
            JumpToColumn((target - 1) * fColumnsPerPage);
            break;
        }
    }
}

// The break points belong to the column being left, so they are cleared along with the line count;
// lines already placed there can no longer move.
void Flow::JumpToColumn(std::size_t column) {
    fState.column = column;
    fState.line = 0;
    fState.columnBreaks.Clear();
}

// Turns counts from 0 into places from 1. With frames of 2 and 1 columns, column 5 has offset 2
// and is page 2, frame 2, column 1.
Position Flow::PositionOf(std::size_t column, int line) const {
    const std::size_t offset = column % fColumnsPerPage;
    return {column / fColumnsPerPage + 1, fFrameOf[offset] + 1, fColumnInFrame[offset] + 1, line + 1};
}

void Flow::Report(const RuleOfParagraph& rule, const Position& at, std::string message) {
    // The ledger lets a rule through the first time, which keeps it to one violation however often
    // it is broken later.
    if (!fState.ledger.MarkBroken(rule)) return;
    fState.violations.push_back({rule.rule, rule.paragraph, at,
                                 message + ", at the foot of page " + std::to_string(at.page) + ", frame " +
                                     std::to_string(at.frame) + ", column " + std::to_string(at.column)});
}

// Why a break before the line `of` breaks `ban`.
std::string Flow::Explain(const RuleOfParagraph& ban, const LineOfParagraph& of) {
    // The options are those of the paragraph that owns the rule, which for keep with next is the
    // one before `of`. Reading it may change the source's current paragraph, hence the copies in
    // PlaceParagraph.
    const KeepOptions options(fStory.At(ban.paragraph - 1));
    const auto [number, line, lineCount] = of;
    // `line` counts from 0 and names the line after the break, so it is also the number, from 1,
    // of the line before it.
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
            const std::size_t first = options.keepFirst;
            const std::size_t last = options.keepLast;
            if (lineCount < first + last) {
                return breaksAfter + " of " + std::to_string(lineCount) + ", though with fewer lines than " +
                       std::to_string(first) + " at the start and " + std::to_string(last) +
                       " at the end it stays whole";
            }
            // With at least first + last lines a point cannot lie within both ends, so one that is
            // not in the first lines was banned for the last.
            return breaksAfter + ", within its " + (line < first ? "first " + Lines(first) : "last " + Lines(last));
        }
        case KeepRule::KeepWithNext:
            if (line == 0) {
                return ParagraphMark(number) + " starts in the next column, away from the last line of " +
                       ParagraphMark(ban.paragraph);
            }
            return breaksAfter + ", within its first " + Lines(static_cast<std::size_t>(options.keepWithNext)) +
                   " that keep with the last line of " + ParagraphMark(ban.paragraph);
    }
    return {};
}

}  // namespace vellix::composer
