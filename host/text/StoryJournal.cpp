/*
 * Keeps entries in revision order: Append adds at the back, Trim drops from the front and moves
 * fBase up with it, and Since turns a revision into an index by subtracting fBase.
 */
#include "text/StoryJournal.h"

namespace vellix {

std::optional<std::int16_t> JournalEntry::Before(KeepColumns::Row row) const {
    if (uniform) return uniformValue;
    const std::size_t at = row - first;
    if (!(masks[at] & (1u << place))) return std::nullopt;
    return values[at];
}

std::size_t JournalEntry::Bytes() const {
    return sizeof(JournalEntry) + values.capacity() * sizeof(std::int16_t) + masks.capacity();
}

std::optional<StoryJournal::Entries> StoryJournal::Since(std::uint64_t revision) const {
    // Testing against fBase first keeps the unsigned subtraction from wrapping. With fBase 5 and
    // entries 6 to 8, Since(6) starts at index 1, Since(8) is an empty run and Since(9) is none.
    if (revision < fBase || revision - fBase > fEntries.size()) return std::nullopt;
    return Entries(fEntries.begin() + static_cast<std::ptrdiff_t>(revision - fBase), fEntries.end());
}

void StoryJournal::SetByteLimit(std::size_t bytes) {
    fByteLimit = bytes;
    Trim();
}

void StoryJournal::Append(JournalEntry entry) {
    // Measured before the move, which takes away the vectors that Bytes counts.
    const std::size_t bytes = entry.Bytes();
    fEntries.push_back(std::move(entry));
    fBytes += bytes;
    Trim();
}

void StoryJournal::Forget(std::uint64_t revision) {
    fEntries.clear();
    fBytes = 0;
    fBase = revision;
}

void StoryJournal::Trim() {
    while (fBytes > fByteLimit && !fEntries.empty() && (!fKeptAfter || fEntries.front().revision <= *fKeptAfter)) {
        fBytes -= fEntries.front().Bytes();
        fBase = fEntries.front().revision;
        fEntries.pop_front();
    }
}

}  // namespace vellix
