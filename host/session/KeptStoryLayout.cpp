/*
 * Keeps one composed layout between calls and brings it up to date on request, either whole or
 * over the one span of paragraphs that the journal's writes reached. The revision and story
 * generation remembered here decide which, and both move on only once composing has succeeded.
 */
#include "session/KeptStoryLayout.h"

#include "text/TouchedParagraphs.h"

namespace vellix {

const composer::IncrementalLayout& KeptStoryLayout::Current(KeepSession& session) {
    Document& document = session.CurrentDocument();
    Story& story = document.GetStory();
    const auto entries = story.Journal().Since(fRevision);
    // Revisions start again with each story, so an equal or higher number proves nothing once the
    // generation differs.
    if (!fLayout || fStoryGeneration != session.StoryGeneration() || !entries) {
        ComposeWhole(document, GeometryOf(session.Geometry()));
        fStoryGeneration = session.StoryGeneration();
        return *fLayout;
    }
    const std::size_t pages = fLayout->Pages();
    fChange = {.pagesBefore = pages, .pages = pages, .changed = {}, .composed = {}, .violationsChanged = false};
    // Texts do not change once a story is loaded, nor do the paragraphs' styles: the writes
    // of settings are every change.
    const std::vector<ParagraphRange> touched = ParagraphsTouched(story, *entries);
    // Ranges starting at 3 with count 2 and at 8 with count 1 give one update from 3 to 8, which
    // relies on their being in ascending order.
    if (!touched.empty()) {
        DocumentParagraphs paragraphs(document);
        fChange = fLayout->Update(paragraphs, static_cast<std::size_t>(touched.front().first),
                                  static_cast<std::size_t>(touched.back().first + touched.back().count - 1));
    }
    fRevision = story.GetRevision();
    return *fLayout;
}

void KeptStoryLayout::ComposeWhole(Document& document, const composer::Geometry& geometry) {
    DocumentParagraphs paragraphs(document);
    // Built aside, so that a throw leaves the previous layout in place.
    composer::IncrementalLayout layout(paragraphs, geometry);
    const std::size_t pagesBefore = fLayout ? fLayout->Pages() : 0;
    fLayout = std::move(layout);
    fRevision = document.GetStory().GetRevision();
    const std::size_t pages = fLayout->Pages();
    // Pages that disappeared count as changed: going from 5 pages to 3 changes 1 to 5 but composes
    // 1 to 3.
    fChange = {.pagesBefore = pagesBefore,
               .pages = pages,
               .changed = {1, std::max(pages, pagesBefore)},
               .composed = {1, pages},
               .violationsChanged = true};
}

}  // namespace vellix
