/*
 * Keeps consecutive states in a deque, so that a revision's number gives its place; Record appends
 * at the back, and After merges the page ranges of the later entries.
 */
#include "serve/RevisionLog.h"

#include <algorithm>

namespace vellix {

RevisionLog::RevisionLog(SharedState first) { fEntries.push_back({std::move(first), {}}); }

void RevisionLog::Record(const SharedState& state, const composer::LayoutChange& layout) {
    if (state == fEntries.back().state) return;
    fEntries.push_back({state, layout.changed});
    ++fNewest;
    if (fEntries.size() > kKept) fEntries.pop_front();
}

std::optional<RevisionLog::Since> RevisionLog::After(std::uint64_t revision) const {
    // With fNewest 5 and three entries the oldest is 3, and revision 4 sits at index 1.
    const std::uint64_t oldest = fNewest - (fEntries.size() - 1);
    if (revision < oldest || revision > fNewest) return std::nullopt;
    auto entry = fEntries.begin() + static_cast<std::ptrdiff_t>(revision - oldest);
    Since since{entry->state, {}};
    // Starts past the revision's own entry, whose pages changed in reaching it.
    for (++entry; entry != fEntries.end(); ++entry) {
        if (entry->state.storyGeneration != since.then.storyGeneration) return std::nullopt;
        if (entry->pages.Empty()) continue;
        if (since.pages.Empty()) {
            since.pages = entry->pages;
        } else {
            // Pages 2 to 3 and 7 to 8 merge into 2 to 8, including those between.
            since.pages = {std::min(since.pages.first, entry->pages.first),
                           std::max(since.pages.last, entry->pages.last)};
        }
    }
    return since;
}

}  // namespace vellix
