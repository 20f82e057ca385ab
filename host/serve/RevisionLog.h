// The revisions of what the windows of the page share: the story (its settings and lock, and
// which story it is), the locale, the dialog and which window has it, and whether the story
// has unsaved changes. Each operation that changes any of them makes the next revision, which
// keeps the story's own revision and the pages its layout changed, so that what changed since
// the revision a window shows can be told: the paragraphs from the story's journal, the pages
// from the log. The log keeps the last kKept revisions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "composer/IncrementalLayout.h"
#include "vx/Types.h"

namespace vellix {

struct SharedState {
    std::uint64_t storyGeneration = 0;
    std::uint64_t storyRevision = 0;
    LocaleCode locale = 0;
    bool dialogOpen = false;
    std::string dialogWindow;  // the window whose dialog it is
    bool unsaved = false;
    friend bool operator==(const SharedState&, const SharedState&) = default;
};

class RevisionLog {
public:
    static constexpr std::size_t kKept = 1024;

    explicit RevisionLog(SharedState first);

    std::uint64_t Current() const { return fNewest; }

    // After an operation: the next revision when the shared state differs from the last one's,
    // with the pages of the layout that it changed.
    void Record(const SharedState& state, const composer::LayoutChange& layout);

    struct Since {
        SharedState then;
        // The first and last page that changed after it, through the longest of the layouts.
        composer::PageRange pages;
    };
    // What changed after `revision`; none where the log cannot tell: a revision older than it
    // keeps, of another story, or not made yet.
    std::optional<Since> After(std::uint64_t revision) const;

private:
    struct Entry {
        SharedState state;
        composer::PageRange pages;  // changed by the operation that made the revision
    };

    std::deque<Entry> fEntries;  // revisions fNewest - size + 1 to fNewest
    std::uint64_t fNewest = 1;
};

}  // namespace vellix
