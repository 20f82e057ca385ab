/*
 * Finishes the objects that a reader opened and filled through StoryBuilder. Close takes the
 * innermost object off the stack, looks for missing required keys, then makes the checks that need
 * the whole object: style names for the story, page size for a geometry. Objects must therefore be
 * closed in the reverse order of opening, the story last.
 */
#include "stories/StoryBuilder.h"

#include "composer/Geometry.h"

namespace vellix {
namespace {
using Fault = StoryFault::Kind;

StoryFault FaultOf(Fault kind, const StoryKey& key) { return StoryFault{kind, &key}; }
}  // namespace

// Room for the story and one object inside it.
StoryBuilder::StoryBuilder() { fOpen.reserve(2); }

void StoryBuilder::Reserve(const StoryKey& key, std::size_t count) {
    if (key.inner == StoryContext::kParagraph) fStory.paragraphs.reserve(fStory.paragraphs.size() + count);
    if (key.inner == StoryContext::kStyle) fStory.styles.reserve(fStory.styles.size() + count);
}

StoryFault StoryBuilder::Close() {
    // A copy, because pop_back destroys the entry that the checks below still read.
    const OpenObject open = fOpen.back();
    fOpen.pop_back();
    // Required keys 101 with 001 seen leave 100, so a key is missing; the loop then names the
    // first in table order.
    if ((open.keys->Required() & ~open.seen).any()) {
        for (const StoryKey& key : open.keys->Keys()) {
            if (key.required && !open.seen.test(key.place)) return FaultOf(Fault::kMissingKey, key);
        }
    }
    switch (open.context) {
        case StoryContext::kStory:
            // Kept in the builder, as a StoryFault has no room for the details.
            fStyleFault = FindStyleReferenceFault(fStory);
            if (fStyleFault) return StoryFault{Fault::kStyleReference, nullptr};
            break;
        case StoryContext::kGeometry: {
            const GeometryData& geometry = *fStory.geometry;
            // The frames, which it must have, hold one frame at least.
            if (geometry.frameColumns.empty())
                return FaultOf(Fault::kMissingKey, open.keys->Filling(StorySlot::kFrames));
            // Each value may be within its bounds and the page they make together still too
            // large to lay out.
            if (composer::CharactersPerPage(geometry.frameColumns, geometry.linesPerColumn,
                                            geometry.charactersPerLine) > composer::kMaxCharactersPerPage) {
                return StoryFault{Fault::kPageTooLarge, nullptr};
            }
            break;
        }
        case StoryContext::kParagraph:
            // Done on closing because the paragraph's keys may come in any order.
            CompleteParagraph(fStory.paragraphs.back(), fParagraphDefaults);
            break;
        case StoryContext::kStyle:
            break;
    }
    return {};
}

}  // namespace vellix
