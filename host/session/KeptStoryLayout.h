// The layout of a session's story, kept from one command to the next and composed again
// only where the story's settings changed since.
#pragma once

#include <cstdint>
#include <optional>

#include "composer/IncrementalLayout.h"
#include "session/KeepSession.h"
#include "session/StoryLayout.h"

namespace vellix {

class KeptStoryLayout {
public:
    // The layout of the session's story as it is now. The first call, and a call after the
    // session took another story, composes the whole story; after that, a story of a new
    // revision is composed again from the first paragraph that the edits since reached to the
    // last, as the story's journal tells them (a style's edit reaches the paragraphs that
    // follow the style and the styles based on it), and whole where the journal no longer
    // holds them all. Throws std::invalid_argument naming the paragraph and setting the
    // composer cannot take, and keeps the layout as it was.
    const composer::IncrementalLayout& Current(KeepSession& session);

    // What the last call changed; a whole composition changed and composed every page.
    const composer::LayoutChange& LastChange() const { return fChange; }

private:
    void ComposeWhole(Document& document, const composer::Geometry& geometry);

    std::optional<composer::IncrementalLayout> fLayout;
    std::uint64_t fStoryGeneration = 0;
    std::uint64_t fRevision = 0;
    composer::LayoutChange fChange;
};

}  // namespace vellix
