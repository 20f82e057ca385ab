#include "text/TouchedParagraphs.h"

#include <algorithm>

namespace vellix {
namespace {

using StyleCode = KeepColumns::StyleCode;

// For each style code (0: no style), whether a paragraph of that style takes a setting from a
// written style: the style itself or one along its chain of bases is written.
std::vector<bool> CodesReaching(const Story& story, const std::vector<bool>& writtenStyles) {
    const auto bases = story.StyleColumns().Styles();
    std::vector<bool> reaching(bases.size() + 1, false);
    for (std::size_t style = 0; style < bases.size(); ++style) {
        // Chains are checked when the story is read and when a base is set: they end.
        for (StyleCode code = static_cast<StyleCode>(style + 1); code != 0; code = bases[code - 1]) {
            if (writtenStyles[code - 1]) {
                reaching[style + 1] = true;
                break;
            }
        }
    }
    return reaching;
}

}  // namespace

std::vector<ParagraphRange> ParagraphsTouched(const Story& story, StoryJournal::Entries entries) {
    std::vector<ParagraphRange> touched;
    std::vector<bool> writtenStyles(story.StyleColumns().CountRows(), false);
    bool anyStyle = false;
    for (const JournalEntry& entry : entries) {
        if (entry.target == JournalTarget::kParagraphs && entry.count > 0) {
            touched.push_back({static_cast<std::int32_t>(entry.first), static_cast<std::int32_t>(entry.count)});
        } else if (entry.target == JournalTarget::kStyle && entry.first < writtenStyles.size()) {
            writtenStyles[entry.first] = true;
            anyStyle = true;
        }
    }
    if (anyStyle) {
        const std::vector<bool> reaching = CodesReaching(story, writtenStyles);
        const auto styles = story.ParagraphColumns().Styles();
        for (std::size_t row = 0; row < styles.size(); ++row) {
            if (!reaching[styles[row]]) continue;
            const std::size_t first = row;
            while (row + 1 < styles.size() && reaching[styles[row + 1]]) ++row;
            touched.push_back({static_cast<std::int32_t>(first), static_cast<std::int32_t>(row - first + 1)});
        }
    }
    return MergedRanges(std::move(touched));
}

std::vector<ParagraphRange> MergedRanges(std::vector<ParagraphRange> ranges) {
    std::sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ParagraphRange> merged;
    for (const ParagraphRange& range : ranges) {
        if (!merged.empty() && range.first <= merged.back().first + merged.back().count) {
            merged.back().count =
                std::max(merged.back().first + merged.back().count, range.first + range.count) - merged.back().first;
        } else {
            merged.push_back(range);
        }
    }
    return merged;
}

}  // namespace vellix
