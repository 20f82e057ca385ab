/*
 * Folds journal entries, oldest first, into the value each written row held before them, then
 * compares those values with the story as it is now. Only rows that an entry wrote are looked at,
 * so an edit followed by its reversal counts as no change. Paragraph runs point at their entries
 * instead of copying values, so the entries must outlive the result.
 */
#include "text/WrittenBefore.h"

#include <algorithm>

namespace vellix {
namespace {

using Row = WrittenBefore::Row;

// Adds the rows from `first` to `end` that no older entry told of.
void Tell(std::map<Row, WrittenBefore::Run>& runs, Row first, Row end, const JournalEntry* entry) {
    Row at = first;
    auto next = runs.upper_bound(at);
    // The run that starts at or before `at` may already cover the first rows; they stay with their
    // older entry.
    if (next != runs.begin()) at = std::max(at, std::prev(next)->first + std::prev(next)->second.count);
    // With runs 2-4 and 8-9 present, telling 3 to 12 adds 5-7 and 10-11.
    while (at < end) {
        const Row gapEnd = next == runs.end() ? end : std::min(end, next->first);
        if (gapEnd > at) runs.emplace(at, WrittenBefore::Run{gapEnd - at, entry});
        if (next == runs.end()) break;
        at = std::max(at, next->first + next->second.count);
        ++next;
    }
}

}  // namespace

WrittenBefore FindWrittenBefore(StoryJournal::Entries entries) {
    WrittenBefore before;
    for (const JournalEntry& entry : entries) {
        switch (entry.target) {
            case JournalTarget::kParagraphs:
                Tell(before.paragraphs[entry.place], entry.first, entry.first + entry.count, &entry);
                break;
            case JournalTarget::kStyle:
                // emplace leaves an existing key alone, so the oldest entry's value stays.
                before.styles.emplace(std::pair(entry.first, std::size_t{entry.place}), entry.Before(entry.first));
                break;
            case JournalTarget::kLock:
                if (!before.locked) before.locked = entry.lockedBefore;
                break;
        }
    }
    return before;
}

std::optional<bool> HoldsAsAt(const Story& story, std::uint64_t revision) {
    const auto entries = story.Journal().Since(revision);
    if (!entries) return std::nullopt;
    const WrittenBefore before = FindWrittenBefore(*entries);
    if (before.locked && *before.locked != story.IsLocked()) return false;
    for (const auto& [at, value] : before.styles) {
        // The key is row, then place; Get takes the place first.
        if (story.StyleColumns().Get(at.second, at.first) != value) return false;
    }
    const KeepColumns& columns = story.ParagraphColumns();
    for (std::size_t place = 0; place < KeepColumns::kSettings; ++place) {
        for (const auto& [first, run] : before.paragraphs[place]) {
            // A uniform entry has one old value for its whole run, so one comparison settles it.
            if (run.entry->uniform) {
                if (columns.CommonSetting(place, first, run.count) != std::make_optional(run.entry->uniformValue)) {
                    return false;
                }
                continue;
            }
            for (Row row = first; row < first + run.count; ++row) {
                if (run.entry->Before(row) != columns.Get(place, row)) return false;
            }
        }
    }
    return true;
}

}  // namespace vellix
