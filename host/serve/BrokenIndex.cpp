/*
 * Keeps the number of layout violations per page and their total, so that a running place among
 * them can be turned into a page and an index there. CountAll builds the counts, Update splices in
 * recomposed pages, and both clear the running sums, which the next Find rebuilds.
 */
#include "serve/BrokenIndex.h"

#include <algorithm>
#include <iterator>

namespace vellix {

void BrokenIndex::CountAll(const composer::IncrementalLayout& layout) {
    fCounts.assign(layout.Pages(), 0);
    fTotal = 0;
    for (std::size_t page = 1; page <= layout.Pages(); ++page) {
        fCounts[page - 1] = static_cast<std::uint32_t>(layout.Violations(page).size());
        fTotal += fCounts[page - 1];
    }
    fBefore.clear();
}

void BrokenIndex::Update(const composer::IncrementalLayout& layout, const composer::LayoutChange& change) {
    if (change.composed.Empty()) return;
    // The update replaced the old pages from the first it composed to `replacedLast` by the
    // pages it composed; those after were kept, moved by the difference.
    const std::size_t first = change.composed.first;
    // With pages 3 to 5 composed and the count going from 10 to 11, this gives 4: old pages 3 and
    // 4 became three.
    const std::size_t replacedLast = change.composed.last + change.pagesBefore - change.pages;
    // A change that does not fit the counts held cannot be spliced, so everything is counted anew.
    if (first < 1 || replacedLast + 1 < first || replacedLast > fCounts.size() || change.pages != layout.Pages()) {
        CountAll(layout);
        return;
    }
    std::vector<std::uint32_t> composed;
    for (std::size_t page = first; page <= change.composed.last; ++page) {
        composed.push_back(static_cast<std::uint32_t>(layout.Violations(page).size()));
    }
    const auto from = fCounts.begin() + static_cast<std::ptrdiff_t>(first - 1);
    const auto to = fCounts.begin() + static_cast<std::ptrdiff_t>(replacedLast);
    // The old counts must leave the total before erase discards them.
    for (auto count = from; count != to; ++count) fTotal -= *count;
    for (const std::uint32_t count : composed) fTotal += count;
    const auto at = fCounts.erase(from, to);
    fCounts.insert(at, composed.begin(), composed.end());
    fBefore.clear();
}

BrokenIndex::Found BrokenIndex::Find(std::size_t place) {
    if (fBefore.empty()) {
        fBefore.resize(fCounts.size() + 1);
        for (std::size_t page = 0; page < fCounts.size(); ++page) fBefore[page + 1] = fBefore[page] + fCounts[page];
    }
    // The last page with fewer rules before it than `place`.
    const auto after = std::lower_bound(fBefore.begin() + 1, fBefore.end(), place);
    const auto page = static_cast<std::size_t>(std::distance(fBefore.begin(), after));
    // Places start at 1: with counts 2, 0, 3, place 3 gives page 3, index 0.
    return {page, place - 1 - fBefore[page - 1]};
}

}  // namespace vellix
