// What the rows that entries of a story's journal wrote held before the first of those
// entries: for each row, the oldest entry that wrote it tells. From it follow what a run of
// edits changed, and whether the story holds again what it held at an earlier revision.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <utility>

#include "text/Story.h"
#include "text/StoryJournal.h"

namespace vellix {

struct WrittenBefore {
    using Row = KeepColumns::Row;
    // Paragraph rows `first` to `first + count - 1`, which `entry` tells of.
    struct Run {
        Row count;
        const JournalEntry* entry;
    };

    // By the setting's place: the runs by their first row, apart from each other.
    std::array<std::map<Row, Run>, KeepColumns::kSettings> paragraphs;
    // By style row and the setting's place: the style's own value (none: unset).
    std::map<std::pair<Row, std::size_t>, std::optional<std::int16_t>> styles;
    std::optional<bool> locked;
};

// The entries, oldest first.
WrittenBefore FindWrittenBefore(StoryJournal::Entries entries);

// Whether the story holds again, in every setting that a paragraph or style sets itself and
// in its lock, what it held at `revision`; nothing where the journal cannot tell.
std::optional<bool> HoldsAsAt(const Story& story, std::uint64_t revision);

}  // namespace vellix
