/*
 * Checks a story and its geometry, runs a Flow over the paragraphs, and either feeds a caller's
 * sink or gathers a whole Layout; a finished Layout can also be replayed into a sink. Both Compose
 * functions validate before they build the Flow, so it meets only options within their ranges. The
 * small functions beside them supply the titles, keys and marks by which messages name rules and
 * paragraphs.
 */
#include "composer/Composer.h"

#include <stdexcept>

#include "composer/Flow.h"
#include "composer/LayoutCollector.h"

namespace vellix::composer {
namespace {

constexpr int kMaxKeepWithNext = 5;
constexpr int kMaxKeepLines = 50;

void Validate(std::span<const Paragraph> story) {
    for (std::size_t index = 0; index < story.size(); ++index) ValidateParagraph(story[index], index);
}

// About the lines of the story (a few more where words leave lines short), so that a whole
// layout's lines seldom grow by copying.
std::size_t EstimatedLines(std::span<const Paragraph> story, const Geometry& geometry) {
    // Sizes are in bytes, so text beyond ASCII raises the estimate. The added 1 covers the rest of
    // the division and gives an empty paragraph its line: at 40 characters a line, 100 bytes count
    // as 100 / 40 + 1 = 3. The width must not be 0, so the geometry is validated first.
    const auto width = static_cast<std::size_t>(geometry.charactersPerLine);
    std::size_t lines = 0;
    for (const Paragraph& paragraph : story) lines += paragraph.text.size() / width + 1;
    return lines;
}

}  // namespace

std::optional<StartParagraph> StartParagraphFromValue(std::int32_t value) {
    // The test must match the enumerators, 0 to 5, so that the cast yields only declared values.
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

// The escapes are the UTF-8 bytes of the paragraph sign, written so that the mark does not depend
// on the encoding of the source.
std::string ParagraphMark(std::size_t paragraph) { return "\xC2\xB6" + std::to_string(paragraph); }

void ValidateParagraph(const Paragraph& paragraph, std::size_t index) {
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    // A valid paragraph leaves here, before any message is built. The ranges are repeated in the
    // checks below, which find the first option out of bounds, so a changed range must be changed
    // in both places. Index counts from 0 but the message from 1: index 2 with keepWithNext 6
    // gives "paragraph 3: keep with next is 6; expected 0 to 5".
    if (within(paragraph.keepWithNext, 0, kMaxKeepWithNext) && within(paragraph.keepFirst, 1, kMaxKeepLines) &&
        within(paragraph.keepLast, 1, kMaxKeepLines) && within(static_cast<int>(paragraph.start), 0, 5)) {
        return;
    }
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

void Compose(std::span<const Paragraph> story, const Geometry& geometry, LayoutSink& sink) {
    ValidateGeometry(geometry);
    Validate(story);
    ParagraphSpan paragraphs(story);
    Flow(paragraphs, geometry, sink).Run();
}

Layout Compose(std::span<const Paragraph> story, const Geometry& geometry) {
    ValidateGeometry(geometry);
    Validate(story);
    ParagraphSpan paragraphs(story);
    LayoutCollector collector(false);
    Flow flow(paragraphs, geometry, collector);
    // The lines are taken from the flow, not from the collector, so the flow must be told to keep
    // them before it runs; TakeLayout then joins them with what the collector gathered.
    flow.KeepLines(EstimatedLines(story, geometry));
    flow.Run();
    return collector.TakeLayout(flow.TakeLines());
}

void GiveLayout(const Layout& layout, LayoutSink& sink) {
    sink.Begin(layout.geometry, layout.paragraphs.size());
    std::vector<LineView> lines;
    lines.reserve(layout.lines.size());
    // Each view points into the text held by the layout, so the layout has to stay alive and
    // unchanged until Take returns.
    for (const PlacedLine& line : layout.lines) lines.push_back({line.at, line.paragraph, line.text});
    // The other lists are copied into the part, so a sink that empties them leaves the caller's
    // layout as it was.
    LayoutPart part{layout.pages, lines, layout.paragraphs, layout.breaks, layout.emptyPages, layout.violations};
    sink.Take(part);
    sink.End();
}

}  // namespace vellix::composer
