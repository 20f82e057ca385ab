// The layout of a document's story, kept from one command to the next and composed again
// only where the story's settings changed since.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "composer/IncrementalLayout.h"
#include "console/StoryLayout.h"

namespace vellix {

class KeptStoryLayout {
public:
    // The layout of the document's story as it is now. The first call, and a call with
    // another document or geometry, composes the whole story; after that, a story of a new
    // revision has its paragraphs' settings compared with those the layout was made from, and
    // the layout is composed again from the first that differs. Throws std::invalid_argument
    // naming the paragraph and setting the composer cannot take, and keeps the layout as it
    // was.
    const composer::IncrementalLayout& Current(Document& document, const composer::Geometry& geometry);

    // What the last call changed; a whole composition changed and composed every page.
    const composer::LayoutChange& LastChange() const { return fChange; }

private:
    void ComposeWhole(Document& document, const composer::Geometry& geometry);

    std::optional<composer::IncrementalLayout> fLayout;
    const Document* fDocument = nullptr;
    std::uint64_t fRevision = 0;
    std::vector<ParagraphKeeps> fKeeps;  // by paragraph, as the layout was composed
    composer::LayoutChange fChange;
};

}  // namespace vellix
