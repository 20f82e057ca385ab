/*
 * Keeps a document's selection as runs of neighbouring paragraphs in the order selected, or as one
 * style, and never both. Each selecting call first sets the old selection aside with
 * ClearSelection, then builds the new one, and ends in Selected, which compares the two and tells
 * the listener. Code that changes the selection must keep the runs, their starting positions and
 * the total count in step.
 */
#include "text/Document.h"

#include <algorithm>

namespace vellix {

Document::Document(std::string name) : fName(std::move(name)) {}

// The listener is told before any member is destroyed, so it can still read the story and the
// selection.
Document::~Document() {
    if (fListener) fListener->DocumentClosing(*this);
}

ITextSelection::Kind Document::GetSelectionKind() const {
    if (fCount > 0) return ITextSelection::Kind::kParagraphs;
    return fStyle >= 0 ? ITextSelection::Kind::kStyle : ITextSelection::Kind::kNothing;
}

std::int32_t Document::GetSelectedParagraph(std::int32_t position) const {
    if (position < 0 || position >= fCount) return -1;
    // The range wanted is the last that begins at or before the position. With ranges {4, 3} and
    // {10, 2}, which begin at 0 and 3, position 2 gives 4 + 2 = 6 and position 3 gives 10.
    const auto after = std::upper_bound(fRangePositions.begin(), fRangePositions.end(), position);
    const auto range = static_cast<std::size_t>(after - fRangePositions.begin() - 1);
    return fRanges[range].first + (position - fRangePositions[range]);
}

std::vector<std::int32_t> Document::GetSelectedParagraphs() const {
    std::vector<std::int32_t> indexes;
    indexes.reserve(static_cast<std::size_t>(fCount));
    for (const ParagraphRange& range : fRanges) {
        for (std::int32_t index = range.first; index < range.first + range.count; ++index) indexes.push_back(index);
    }
    return indexes;
}

void Document::SelectParagraphs(const std::vector<std::int32_t>& indexes) {
    ClearSelection();
    std::vector<bool> taken(static_cast<std::size_t>(fStory.CountParagraphs()));
    for (std::int32_t index : indexes) {
        if (index < 0 || index >= fStory.CountParagraphs() || taken[static_cast<std::size_t>(index)]) continue;
        taken[static_cast<std::size_t>(index)] = true;
        // An index that follows the last run lengthens it: 4, 5, 6, 2 become {4, 3} and {2, 1}.
        if (!fRanges.empty() && fRanges.back().first + fRanges.back().count == index) {
            ++fRanges.back().count;
        } else {
            fRangePositions.push_back(fCount);
            fRanges.push_back({index, 1});
        }
        ++fCount;
    }
    Selected();
}

void Document::SelectParagraphRanges(const std::vector<ParagraphRange>& ranges) {
    const std::int32_t paragraphs = fStory.CountParagraphs();
    bool ascending = true;
    std::int32_t end = 0;
    for (const ParagraphRange& range : ranges) {
        // The count is compared with the paragraphs left after `first`, as the sum of the two
        // could overflow.
        ascending = ascending && range.count > 0 && range.first >= end && range.count <= paragraphs - range.first;
        if (ascending) end = range.first + range.count;
    }
    if (!ascending) {
        std::vector<std::int32_t> indexes;
        for (const ParagraphRange& range : ranges) {
            // Cuts each range to the story: {-2, 4} yields 0 and 1.
            for (std::int32_t index = std::max(range.first, 0); index < paragraphs && index - range.first < range.count;
                 ++index) {
                indexes.push_back(index);
            }
        }
        SelectParagraphs(indexes);
        return;
    }
    ClearSelection();
    for (const ParagraphRange& range : ranges) {
        // Touching ranges are joined, as SelectParagraphs does, so that the same paragraphs in the
        // same order compare equal in Selected.
        if (!fRanges.empty() && fRanges.back().first + fRanges.back().count == range.first) {
            fRanges.back().count += range.count;
        } else {
            fRangePositions.push_back(fCount);
            fRanges.push_back(range);
        }
        fCount += range.count;
    }
    Selected();
}

void Document::SelectStyle(std::int32_t index) {
    ClearSelection();
    fStyle = index >= 0 && index < fStory.CountStyles() ? index : -1;
    Selected();
}

void Document::SelectNothing() {
    ClearSelection();
    Selected();
}

void Document::ClearSelection() {
    fRangesBefore = std::move(fRanges);
    fStyleBefore = fStyle;
    // A moved-from vector has no promised content, so it is emptied explicitly.
    fRanges.clear();
    fRangePositions.clear();
    fCount = 0;
    fStyle = -1;
}

void Document::Selected() {
    // The generation grows before the listener is told, so the listener already sees the new
    // number.
    if (fRanges != fRangesBefore || fStyle != fStyleBefore) ++fItemsGeneration;
    fRangesBefore.clear();
    Tell();
}

void Document::Tell() {
    if (fListener) fListener->SelectionChanged(*this);
}

}  // namespace vellix
