// A page of a kept layout: its lines, keep breaks, broken rules and emptiness, and the state
// the flow goes on from where the page ends a part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "composer/Composer.h"
#include "composer/Flow.h"

namespace vellix::composer {

// A page's lines as kept: their texts one after another, and for each its place on the page,
// its paragraph and where its text ends, so that a page costs a few blocks of memory however
// many lines it holds.
class PageLines {
public:
    PageLines() = default;
    // Lines of one page, each block made to the size it needs.
    explicit PageLines(std::span<const LineView> lines) {
        std::size_t textBytes = 0;
        for (const LineView& line : lines) textBytes += line.text.size();
        fText.reserve(textBytes);
        fLines.reserve(lines.size());
        for (const LineView& line : lines) {
            fText += line.text;
            fLines.push_back({line.paragraph, static_cast<std::uint32_t>(fText.size()),
                              static_cast<std::uint8_t>(line.at.frame), static_cast<std::uint8_t>(line.at.column),
                              static_cast<std::uint16_t>(line.at.line)});
        }
    }

    std::vector<PlacedLine> On(std::size_t page) const {
        std::vector<LineView> views;
        ViewsOn(page, views);
        std::vector<PlacedLine> lines;
        lines.reserve(views.size());
        for (const LineView& view : views) lines.push_back({view.at, view.paragraph, std::string(view.text)});
        return lines;
    }

    // The lines as views into the page's text, valid while the page is kept as it is.
    void ViewsOn(std::size_t page, std::vector<LineView>& views) const {
        views.clear();
        std::uint32_t textStart = 0;
        for (const Line& line : fLines) {
            views.push_back({{page, line.frame, line.column, line.line},
                             line.paragraph,
                             std::string_view(fText).substr(textStart, line.textEnd - textStart)});
            textStart = line.textEnd;
        }
    }

    // The paragraph of the page's last line, which is the highest on it.
    std::optional<std::size_t> LastParagraph() const {
        if (fLines.empty()) return std::nullopt;
        return fLines.back().paragraph;
    }

    bool operator==(const PageLines&) const = default;

private:
    // A page holds at most 16 frames of 16 columns of 1000 lines, and its text is far below
    // 4 GiB.
    struct Line {
        std::size_t paragraph;
        std::uint32_t textEnd;
        std::uint8_t frame;
        std::uint8_t column;
        std::uint16_t line;
        bool operator==(const Line&) const = default;
    };

    std::string fText;
    std::vector<Line> fLines;
};

struct KeptPage {
    PageLines lines;
    // On the first page of a part: the placements of the paragraphs whose last line the part
    // gave.
    std::vector<ParagraphPlacement> paragraphs;
    std::vector<KeepBreak> breaks;
    std::vector<Violation> violations;
    std::optional<EmptyPage> empty;
    // On the last page of every part but the story's last: the flow as it went on from there.
    std::optional<FlowState> next;

    // The same lines, keep breaks, broken rules and emptiness.
    bool Shows(const KeptPage& other) const {
        return lines == other.lines && breaks == other.breaks && violations == other.violations && empty == other.empty;
    }
};

}  // namespace vellix::composer
