#include "stories/StoryBuilder.h"

#include "composer/Geometry.h"
#include "text/KeepAttributes.h"

namespace vellix {
namespace {
using Fault = StoryFault::Kind;

StoryFault FaultOf(Fault kind, const StoryKey& key) { return StoryFault{kind, &key}; }
}  // namespace

StoryBuilder::StoryBuilder()
    : fParagraphStylePlace(StoryKeys(StoryContext::kParagraph).Filling(StorySlot::kParagraphStyle).place) {
    fOpen.reserve(2);
}

void StoryBuilder::Reserve(const StoryKey& key, std::size_t count) {
    if (key.inner == StoryContext::kParagraph) fStory.contents.Reserve(fStory.contents.CountParagraphs() + count, 0);
}

StoryFault StoryBuilder::Close() {
    const OpenObject open = fOpen.back();
    fOpen.pop_back();
    if ((open.keys->Required() & ~open.seen).any()) {
        for (const StoryKey& key : open.keys->Keys()) {
            if (key.required && !open.seen.test(key.place)) return FaultOf(Fault::kMissingKey, key);
        }
    }
    switch (open.context) {
        case StoryContext::kStory:
            fStyleFault = fStyleNames.Resolve(fStory.contents);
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
            // A paragraph that follows no style carries the defaults of what it leaves out;
            // one that follows a style takes those from the style.
            if (!open.seen.test(fParagraphStylePlace)) {
                KeepColumns& columns = fStory.contents.ParagraphColumns();
                const KeepColumns::Row row = LastParagraph();
                for (std::size_t place = 0; place < KeepColumns::kSettings; ++place) {
                    if (!columns.Get(place, row)) {
                        columns.Set(place, row, static_cast<std::int16_t>(KeepAttributes()[place].defaultValue));
                    }
                }
            }
            break;
        case StoryContext::kStyle:
            break;
    }
    return {};
}

}  // namespace vellix
