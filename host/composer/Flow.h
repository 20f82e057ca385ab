// The flow: one greedy pass over the lines of the story with a bounded look-back, which can
// stop after any part it gives and start again from the state it had there.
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
//
// Everything the flow carries from one line to the next is its FlowState, and what comes
// after depends on that state and the paragraphs from the state's oldest on alone. So a flow
// started from a state kept earlier goes on exactly as the flow that kept it did, for as long
// as those paragraphs are the same.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "composer/BreakChoice.h"
#include "composer/Composer.h"

namespace vellix::composer {

// The next line to place: line `line` (from 0) of the paragraph at index `paragraph`.
struct FlowCursor {
    std::size_t paragraph = 0;
    std::size_t line = 0;
    friend bool operator==(const FlowCursor&, const FlowCursor&) = default;
};

// A line the flow holds: its place, its paragraph and where its text ends in the state's text.
struct FlowLine {
    Position at;
    std::size_t paragraph = 0;
    std::size_t textEnd = 0;
    friend bool operator==(const FlowLine&, const FlowLine&) = default;
};

struct FlowState {
    // At the top of the story's first column.
    explicit FlowState(const Geometry& geometry);
    FlowState() = default;

    // The first paragraph (a number, from 1) that the flow may read again from here on: the
    // one before the current column's first line.
    std::size_t OldestParagraph() const { return ledger.Oldest(); }

    FlowCursor next;
    int previousKeepWithNext = 0;    // of the paragraph before `next.paragraph`
    std::size_t column = 0;          // through the whole story, from 0
    int line = 0;                    // the next free line of the column, from 0
    std::size_t nextPageColumn = 0;  // the first column of the page after that of the first line held
    // The lines the sink has not been given yet: from the current page's first on, after the
    // lines given where the flow keeps them. Their texts lie one after another in `text`, so
    // that a line costs no memory of its own.
    std::vector<FlowLine> lines;
    std::string text;
    std::size_t given = 0;
    std::vector<KeepBreak> breaks;
    std::vector<EmptyPage> emptyPages;
    std::vector<Violation> violations;
    ParagraphPlacement open;  // of the paragraph of the last line given, while it goes on
    RuleLedger ledger;
    ColumnBreaks columnBreaks;

    std::string_view TextOf(std::size_t index) const;  // of lines[index]
    // Drops the first `count` lines and their text.
    void DropLines(std::size_t count);

    friend bool operator==(const FlowState&, const FlowState&) = default;
};

// Told of every part the flow gives but the last.
class FlowWatcher {
public:
    virtual ~FlowWatcher() = default;
    // The sink has taken a part; `state` is the flow as it goes on from there. False stops
    // the flow.
    virtual bool PartGiven(const FlowState& state) = 0;
};

class Flow {
public:
    Flow(ParagraphSource& story, const Geometry& geometry, LayoutSink& sink);

    // The lines stay in the state once given to the sink, for TakeLines; room is made for
    // about `expected` of them.
    void KeepLines(std::size_t expected);

    // Goes on from a state that a flow of the same geometry kept, instead of from the top.
    void StartFrom(const FlowState& state) { fState = state; }

    // Places the story from the state on and gives it to the sink: Begin before the first
    // part, End after the last. False when the watcher stopped it before the story's end.
    // Throws std::invalid_argument naming a paragraph and option out of bounds, as it comes
    // to it.
    bool Run(FlowWatcher* watcher = nullptr);

    // All the lines, where the flow keeps them.
    std::vector<PlacedLine> TakeLines();

private:
    void Emit(std::size_t lastPage, std::size_t nextParagraph);
    bool PlaceParagraph(FlowWatcher* watcher);
    struct KeepOptions;
    void MarkUnkeepable(const KeepOptions& options, std::size_t number, std::size_t lineCount,
                        std::size_t linesWithPrevious);
    void PlaceLine(std::string_view text, const BreakPoint& point);
    void MoveBack(const BreakPoint& foot);
    void BreakRules(const BreakPoint& point, const Position& at);
    void MoveToStart(StartParagraph start, std::size_t number);
    void JumpToColumn(std::size_t column);
    Position PositionOf(std::size_t column, int line) const;
    void Report(const RuleOfParagraph& rule, const Position& at, std::string message);
    std::string Explain(const RuleOfParagraph& ban, const LineOfParagraph& of);

    ParagraphSource& fStory;
    const Geometry& fGeometry;
    LayoutSink& fSink;
    int fLinesPerColumn;
    std::size_t fColumnsPerPage;
    std::vector<int> fFrameOf;        // by column of a page, from 0
    std::vector<int> fColumnInFrame;  // by column of a page, from 0
    bool fKeepLines = false;
    FlowState fState;
    LayoutPart fPart;
    std::vector<LineView> fPartLines;
    // The paragraph's text as the flow breaks it (the source's may change as the flow reads
    // others to explain a break), its bytes made valid where they are not, and its lines.
    std::string fParagraphText;
    std::string fCleanText;
    std::vector<std::string_view> fLineTexts;
    bool fPartGiven = false;  // since the watcher was last told
};

}  // namespace vellix::composer
