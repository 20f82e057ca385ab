#include "session/KeptStoryLayout.h"

namespace vellix {

const composer::IncrementalLayout& KeptStoryLayout::Current(KeepSession& session) {
    Document& document = session.CurrentDocument();
    Story& story = document.GetStory();
    if (!fLayout || fStoryGeneration != session.StoryGeneration() ||
        fKeeps.size() != static_cast<std::size_t>(story.CountParagraphs())) {
        ComposeWhole(document, GeometryOf(session.Geometry()));
        fStoryGeneration = session.StoryGeneration();
        return *fLayout;
    }
    const std::size_t pages = fLayout->Pages();
    fChange = {.pagesBefore = pages, .pages = pages, .changed = {}, .composed = {}, .violationsChanged = false};
    if (story.GetRevision() == fRevision) return *fLayout;
    // Texts do not change once a story is loaded: the settings tell every change.
    std::optional<std::size_t> first;
    std::size_t last = 0;
    for (std::size_t index = 0; index < fKeeps.size(); ++index) {
        if (KeepsOf(story, static_cast<std::int32_t>(index)) == fKeeps[index]) continue;
        if (!first) first = index;
        last = index;
    }
    if (first) {
        DocumentParagraphs paragraphs(document);
        fChange = fLayout->Update(paragraphs, *first, last);
        for (std::size_t index = *first; index <= last; ++index) {
            fKeeps[index] = KeepsOf(story, static_cast<std::int32_t>(index));
        }
    }
    fRevision = story.GetRevision();
    return *fLayout;
}

void KeptStoryLayout::ComposeWhole(Document& document, const composer::Geometry& geometry) {
    Story& story = document.GetStory();
    DocumentParagraphs paragraphs(document);
    composer::IncrementalLayout layout(paragraphs, geometry);
    const std::size_t pagesBefore = fLayout ? fLayout->Pages() : 0;
    std::vector<ParagraphKeeps> keeps;
    keeps.reserve(paragraphs.Count());
    for (std::int32_t index = 0; index < story.CountParagraphs(); ++index) keeps.push_back(KeepsOf(story, index));
    fLayout = std::move(layout);
    fKeeps = std::move(keeps);
    fRevision = story.GetRevision();
    const std::size_t pages = fLayout->Pages();
    fChange = {.pagesBefore = pagesBefore,
               .pages = pages,
               .changed = {1, std::max(pages, pagesBefore)},
               .composed = {1, pages},
               .violationsChanged = true};
}

}  // namespace vellix
