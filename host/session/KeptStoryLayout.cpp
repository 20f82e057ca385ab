#include "session/KeptStoryLayout.h"

#include <algorithm>
#include <vector>

namespace vellix {
namespace {

// Paragraphs from `first` to `last`, none while `first` is empty.
struct ReachedParagraphs {
    std::optional<std::size_t> first;
    std::size_t last = 0;

    void Add(std::size_t from, std::size_t to) {
        first = std::min(first.value_or(from), from);
        last = std::max(last, to);
    }
};

// The paragraphs that follow the style or a style based on it, whose settings in effect an
// edit of the style may change.
void AddParagraphsOfStyle(Story& story, std::int32_t style, ReachedParagraphs& reached) {
    // By style code (0 for no style, 1 + a style's index): whether its chain of bases reaches
    // the style.
    std::vector<bool> reaches(static_cast<std::size_t>(story.CountStyles()) + 1, false);
    for (std::int32_t index = 0; index < story.CountStyles(); ++index) {
        for (std::int32_t along = index; along >= 0; along = story.GetStyleBase(along)) {
            if (along == style) {
                reaches[static_cast<std::size_t>(index) + 1] = true;
                break;
            }
        }
    }
    const auto codes = story.ParagraphColumns().Styles();
    const auto follows = [&](KeepColumns::StyleCode code) { return reaches[code]; };
    const auto first = std::find_if(codes.begin(), codes.end(), follows);
    if (first == codes.end()) return;
    const auto last = std::find_if(codes.rbegin(), codes.rend(), follows);
    reached.Add(static_cast<std::size_t>(first - codes.begin()), static_cast<std::size_t>(codes.rend() - last) - 1);
}

}  // namespace

const composer::IncrementalLayout& KeptStoryLayout::Current(KeepSession& session) {
    Document& document = session.CurrentDocument();
    Story& story = document.GetStory();
    const auto entries = story.Journal().Since(fRevision);
    if (!fLayout || fStoryGeneration != session.StoryGeneration() || !entries) {
        ComposeWhole(document, GeometryOf(session.Geometry()));
        fStoryGeneration = session.StoryGeneration();
        return *fLayout;
    }
    const std::size_t pages = fLayout->Pages();
    fChange = {.pagesBefore = pages, .pages = pages, .changed = {}, .composed = {}, .violationsChanged = false};
    // Texts do not change once a story is loaded, nor do the paragraphs' styles: the writes
    // of settings are every change.
    ReachedParagraphs reached;
    for (const JournalEntry& entry : *entries) {
        if (entry.target == JournalTarget::kParagraphs && entry.count > 0) {
            reached.Add(entry.first, entry.first + entry.count - 1);
        } else if (entry.target == JournalTarget::kStyle) {
            AddParagraphsOfStyle(story, static_cast<std::int32_t>(entry.first), reached);
        }
    }
    if (reached.first) {
        DocumentParagraphs paragraphs(document);
        fChange = fLayout->Update(paragraphs, *reached.first, reached.last);
    }
    fRevision = story.GetRevision();
    return *fLayout;
}

void KeptStoryLayout::ComposeWhole(Document& document, const composer::Geometry& geometry) {
    DocumentParagraphs paragraphs(document);
    composer::IncrementalLayout layout(paragraphs, geometry);
    const std::size_t pagesBefore = fLayout ? fLayout->Pages() : 0;
    fLayout = std::move(layout);
    fRevision = document.GetStory().GetRevision();
    const std::size_t pages = fLayout->Pages();
    fChange = {.pagesBefore = pagesBefore,
               .pages = pages,
               .changed = {1, std::max(pages, pagesBefore)},
               .composed = {1, pages},
               .violationsChanged = true};
}

}  // namespace vellix
