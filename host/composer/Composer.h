// Flows a story of paragraphs into the columns, frames and pages of a geometry by the
// paragraphs' keep options, and tells where every line fell, which breaks a keep option
// moved and which rules could not be met.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "composer/Geometry.h"

namespace vellix::composer {

// Where a paragraph may start; the numbers are the stored attribute values.
enum class StartParagraph : std::int32_t {
    Anywhere = 0,
    InNextColumn = 1,
    OnNextPage = 2,
    InNextFrame = 3,
    OnNextOddPage = 4,
    OnNextEvenPage = 5,
};

std::optional<StartParagraph> StartParagraphFromValue(std::int32_t value);
std::string_view StartParagraphTitle(StartParagraph start);  // "In Next Column", ...

struct Paragraph {
    std::string text;      // UTF-8
    int keepWithNext = 0;  // lines of the next paragraph that stay with this one's last line, 0 to 5
    bool keepTogether = false;
    bool keepAllLines = true;  // with keepTogether: all lines, or only keepFirst and keepLast
    int keepFirst = 2;         // 1 to 50
    int keepLast = 2;          // 1 to 50
    StartParagraph start = StartParagraph::Anywhere;
    // The paragraph style whose setting gives the paragraph its keep with next, and its keep
    // lines together; empty where the paragraph sets it itself.
    std::string keepWithNextStyle;
    std::string keepLinesStyle;
};

enum class KeepRule {
    KeepWithNext,  // the last line of a paragraph and the first lines of the next share a column
    KeepAllLines,  // all lines of a paragraph share a column
    KeepStartEnd,  // the first and the last lines of a paragraph share a column each
};

std::string_view KeepRuleKey(KeepRule rule);       // "keepWithNext", "keepAllLines", "keepStartEnd"
std::string_view KeepRuleTitle(KeepRule rule);     // "keep with next", ...
std::string ParagraphMark(std::size_t paragraph);  // "¶3"

// Pages, frames, columns, lines and paragraphs all count from 1.
struct Position {
    std::size_t page = 0;
    int frame = 0;
    int column = 0;
    int line = 0;
    friend bool operator==(const Position&, const Position&) = default;
};

struct PlacedLine {
    Position at;
    std::size_t paragraph = 0;
    std::string text;
    friend bool operator==(const PlacedLine&, const PlacedLine&) = default;
};

// A placed line whose text someone else holds, as a part gives it.
struct LineView {
    Position at;
    std::size_t paragraph = 0;
    std::string_view text;
};

struct ParagraphPlacement {
    std::size_t paragraph = 0;
    std::size_t lineCount = 0;
    Position first;
    Position last;
    friend bool operator==(const ParagraphPlacement&, const ParagraphPlacement&) = default;
};

struct RuleOfParagraph {
    KeepRule rule = KeepRule::KeepWithNext;
    std::size_t paragraph = 0;  // the paragraph that carries the rule
    friend bool operator==(const RuleOfParagraph&, const RuleOfParagraph&) = default;
};

// "kept with next (¶3)", "kept together (¶4)", "kept start/end (¶5)": what a cause did; a
// cause whose rule is a style's is named by the style: "kept with next (Heading)".
std::string KeptMark(const RuleOfParagraph& cause, std::string_view style);

// A break that keep options moved back: the lines after `at` went to the next column.
struct KeepBreak {
    Position at;  // the last line left in the column
    int linesMoved = 0;
    std::vector<RuleOfParagraph> causes;   // the rules it keeps: each forbids a later break in the column
    std::vector<std::string> causeStyles;  // for each cause, the style whose rule it is, or empty
    friend bool operator==(const KeepBreak&, const KeepBreak&) = default;
};

struct EmptyPage {
    std::size_t page = 0;
    std::size_t paragraph = 0;  // the paragraph whose odd or even page start left it empty
    friend bool operator==(const EmptyPage&, const EmptyPage&) = default;
};

struct Violation {
    KeepRule rule = KeepRule::KeepWithNext;
    std::size_t paragraph = 0;  // the paragraph that carries the rule
    Position at;                // the last line before the break that broke it
    std::string message;
    friend bool operator==(const Violation&, const Violation&) = default;
};

struct Layout {
    Geometry geometry;
    std::size_t pages = 1;          // an empty story still has its first page
    std::vector<PlacedLine> lines;  // in reading order
    std::vector<ParagraphPlacement> paragraphs;
    std::vector<KeepBreak> breaks;
    std::vector<EmptyPage> emptyPages;
    std::vector<Violation> violations;  // each rule of each paragraph at most once, where it first broke
};

// What of a layout no later choice can change: every page after the last part's pages up to
// `lastPage`, with the lines, breaks and empty pages on them, the placement of each paragraph
// that ends there, and the rules reported broken since the last part. The parts of a layout,
// one after another, hold exactly what its Layout holds, in the same order.
struct LayoutPart {
    std::size_t lastPage = 1;
    std::span<const LineView> lines;  // valid during Take alone
    std::vector<ParagraphPlacement> paragraphs;
    std::vector<KeepBreak> breaks;
    std::vector<EmptyPage> emptyPages;
    std::vector<Violation> violations;
};

// Takes a layout a part at a time while it is composed; a part's lists may be emptied by the
// sink.
class LayoutSink {
public:
    virtual ~LayoutSink() = default;
    virtual void Begin(const Geometry& geometry, std::size_t paragraphs) = 0;
    virtual void Take(LayoutPart& part) = 0;
    virtual void End() = 0;  // after the part of the last page
};

// A story as the composer reads it: a paragraph at a time, as the flow reaches it, so that a
// story kept elsewhere needs no copy of all its paragraphs, and a layout composed again after
// an edit reads only the paragraphs it places again.
class ParagraphSource {
public:
    virtual ~ParagraphSource() = default;
    virtual std::size_t Count() const = 0;
    // The paragraph at `index` (from 0, below Count()); the reference holds until the next
    // call.
    virtual const Paragraph& At(std::size_t index) = 0;
};

// The paragraphs of a story held whole.
class ParagraphSpan final : public ParagraphSource {
public:
    explicit ParagraphSpan(std::span<const Paragraph> story) : fStory(story) {}
    std::size_t Count() const override { return fStory.size(); }
    const Paragraph& At(std::size_t index) override { return fStory[index]; }

private:
    std::span<const Paragraph> fStory;
};

// Throws std::invalid_argument naming the paragraph and option out of bounds.
void ValidateParagraph(const Paragraph& paragraph, std::size_t index);

// Throws std::invalid_argument naming the geometry value or the paragraph and option out
// of bounds, before the sink is given anything. A page is given to the sink as soon as the
// next page has its first line, so the sink is never given more than a page of lines at once
// and the composer holds no more than a page and a column.
void Compose(std::span<const Paragraph> story, const Geometry& geometry, LayoutSink& sink);
Layout Compose(std::span<const Paragraph> story, const Geometry& geometry);

// Gives a composed layout to a sink as one part.
void GiveLayout(const Layout& layout, LayoutSink& sink);

}  // namespace vellix::composer
