// The journal of a story's edits: for every write of a keep setting or of the lock, the
// revision it made and what it replaced, so that what changed between two revisions can be
// told, and taken back, at the cost of what changed rather than of the story.
//
// An entry names one setting of a run of paragraph rows, or of one style, or the lock, and
// keeps what those rows held before the write: one value where they all held the same (a
// setting written over a run of like paragraphs), else a copy of the column's slice. The
// story's writes give every entry the next revision, so the entries after a revision are a
// run at the journal's end. The journal holds at most ByteLimit() bytes of entries (64 MiB
// unless set otherwise, some 30 edits of every paragraph of a story of a million paragraphs
// whose settings differed) and drops its oldest entries past it, but none made after the
// revision it is told to keep (an edit still in progress, such as an open dialog's).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "text/KeepColumns.h"

namespace vellix {

enum class JournalTarget : std::uint8_t {
    kParagraphs,  // rows of the paragraphs' columns
    kStyle,       // a row of the styles' columns
    kLock,        // whether the story is locked
};

struct JournalEntry {
    std::uint64_t revision = 0;  // the revision the write made
    JournalTarget target = JournalTarget::kParagraphs;
    std::uint8_t place = 0;                    // the setting's place in the table of keep attributes
    KeepColumns::Row first = 0;                // the first row written
    KeepColumns::Row count = 0;                // the rows written; none for the lock
    bool uniform = true;                       // every row held `uniformValue`
    std::optional<std::int16_t> uniformValue;  // none: the rows left the setting unset
    // Otherwise, by row from `first`: the values and the set-masks the rows held (only the
    // setting's own bit of a mask counts).
    std::vector<std::int16_t> values;
    std::vector<std::uint8_t> masks;
    bool lockedBefore = false;  // for the lock

    // What row `row` (from `first` to `first + count - 1`) held before the write.
    std::optional<std::int16_t> Before(KeepColumns::Row row) const;
    // The bytes the entry takes in the journal.
    std::size_t Bytes() const;
};

class StoryJournal {
public:
    // A run of entries, oldest first. (A pair of iterators of its own: clang 14 cannot take
    // libstdc++ 12's ranges, whose subrange this was.)
    class Entries {
    public:
        using Iterator = std::deque<JournalEntry>::const_iterator;
        Entries(Iterator first, Iterator last) : fFirst(first), fLast(last) {}
        Iterator begin() const { return fFirst; }
        Iterator end() const { return fLast; }
        std::size_t size() const { return static_cast<std::size_t>(fLast - fFirst); }
        bool empty() const { return fFirst == fLast; }
        const JournalEntry& front() const { return *fFirst; }

    private:
        Iterator fFirst;
        Iterator fLast;
    };

    static constexpr std::size_t kDefaultByteLimit = std::size_t{64} << 20;

    // Until it starts, the journal records nothing: a story being loaded has no edits to
    // take back.
    bool IsRecording() const { return fRecording; }

    // The entries of the writes after `revision` up to now, oldest first; none where the
    // journal no longer holds them all (dropped, or made while it recorded nothing). Valid
    // until the story's next write.
    std::optional<Entries> Since(std::uint64_t revision) const;
    // The oldest revision from which Since answers.
    std::uint64_t OldestKnown() const { return fBase; }

    std::size_t ByteLimit() const { return fByteLimit; }
    void SetByteLimit(std::size_t bytes);
    std::size_t Bytes() const { return fBytes; }
    // Entries after `revision` stay however many bytes they take, until Keep names another.
    void Keep(std::uint64_t revision) { fKeptAfter = revision; }

private:
    friend class Story;

    void Start() { fRecording = true; }
    // The entry of the write that makes the revision after the last one, then the oldest
    // entries past the limit dropped; where memory runs out, the journal stays as it was.
    void Append(JournalEntry entry);
    // A write that was not recorded made `revision`: nothing before it can be told.
    void Forget(std::uint64_t revision);
    void Trim();

    std::deque<JournalEntry> fEntries;  // revisions fBase + 1, fBase + 2, ...
    std::uint64_t fBase = 0;
    std::size_t fBytes = 0;
    std::size_t fByteLimit = kDefaultByteLimit;
    std::optional<std::uint64_t> fKeptAfter;
    bool fRecording = false;
};

}  // namespace vellix
