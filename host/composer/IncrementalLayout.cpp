/*
 * Keeps a composed story as pages and, after an edit, composes again just the pages that may
 * differ. A page that ends a part carries the FlowState the flow went on from. Update searches for
 * the last such state that has seen no changed paragraph and starts a Flow there. PageRecorder,
 * both sink and watcher of that flow, collects the new pages in fComposed and stops the flow once
 * it reaches a state equal to the kept one. Update then compares old and new pages and moves the
 * new ones into fPages, from which the other methods answer.
 */
#include "composer/IncrementalLayout.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "composer/LayoutCollector.h"

namespace vellix::composer {

// Keeps the parts a flow gives as pages, each with the state the flow goes on from, and
// stops the flow where it meets a state kept before past the changed paragraphs.
class IncrementalLayout::PageRecorder final : public LayoutSink, public FlowWatcher {
public:
    // The flow starts on page `firstPage` and its pages go to `into`; `before` are the pages
    // kept before the edit, and every paragraph after the one numbered `lastChanged` is as it
    // was.
    PageRecorder(const KeptPages& before, KeptPages& into, std::size_t firstPage, std::size_t lastChanged)
        : fBefore(before), fPages(into), fNextPage(firstPage), fLastChanged(lastChanged) {
        // `into` may still hold the moved-from pages of the last update.
        fPages.clear();
    }

    void Begin(const Geometry& /*geometry*/, std::size_t /*paragraphs*/) override {}
    void End() override {}

    void Take(LayoutPart& part) override {
        const std::size_t first = fNextPage;
        // A part covers several pages when the flow skipped some, so room is made for all of them.
        fPages.resize(fPages.size() + (part.lastPage + 1 - first));
        const auto on = [&](std::size_t page) -> KeptPage& {
            // Counts back from the end, where the part's last page lies: with pages 3 to 5 held
            // and lastPage 5, page 4 is at index 3 - 1 - 1 = 1.
            return fPages[fPages.size() - 1 - (part.lastPage - page)];
        };
        // The lines go through the pages in order.
        for (auto run = part.lines.begin(); run != part.lines.end();) {
            const auto end =
                std::find_if(run, part.lines.end(), [&](const LineView& line) { return line.at.page != run->at.page; });
            on(run->at.page).lines = PageLines(std::span<const LineView>(run, end));
            run = end;
        }
        for (KeepBreak& keepBreak : part.breaks) on(keepBreak.at.page).breaks.push_back(std::move(keepBreak));
        for (Violation& violation : part.violations) on(violation.at.page).violations.push_back(std::move(violation));
        for (const EmptyPage& empty : part.emptyPages) on(empty.page).empty = empty;
        // Placements finished in this part go to its first page, so that Give hands them out once.
        on(first).paragraphs.assign(part.paragraphs.begin(), part.paragraphs.end());
        fNextPage = part.lastPage + 1;
    }

    bool PartGiven(const FlowState& state) override {
        // Called after Take for the same part, so the last page is the one the state follows.
        // Skipped pages before it, and the story's last page, get no state.
        fPages.back().next = state;
        const std::size_t page = fNextPage - 1;
        // Up to lastChanged the flow may still read a changed paragraph, so even an equal state
        // proves nothing. Beyond the old pages there is nothing to compare with.
        if (state.OldestParagraph() <= fLastChanged || page > fBefore.size()) return true;
        const std::optional<FlowState>& before = fBefore[page - 1].next;
        // Equal states over unchanged paragraphs lead to equal pages, so the kept pages after this
        // one still hold.
        return !(before && *before == state);
    }

private:
    const KeptPages& fBefore;
    KeptPages& fPages;
    std::size_t fNextPage;
    std::size_t fLastChanged;
};

IncrementalLayout::IncrementalLayout(ParagraphSource& story, const Geometry& geometry)
    : fGeometry(geometry), fParagraphs(story.Count()) {
    ValidateGeometry(fGeometry);
    // fComposed is empty here and stands for the pages before. With the largest number as
    // lastChanged, the recorder does not stop the flow before the story's end.
    PageRecorder recorder(fComposed, fPages, 1, std::numeric_limits<std::size_t>::max());
    Flow(story, fGeometry, recorder).Run(&recorder);
}

IncrementalLayout::IncrementalLayout(IncrementalLayout&&) noexcept = default;
IncrementalLayout& IncrementalLayout::operator=(IncrementalLayout&&) noexcept = default;
IncrementalLayout::~IncrementalLayout() = default;

LayoutChange IncrementalLayout::Update(ParagraphSource& story, std::size_t first, std::size_t last) {
    const std::size_t count = story.Count();
    // An index from 0, while lastChanged is a paragraph number from 1. When the count changes,
    // later paragraphs get new numbers, so lastChanged is set out of reach and the flow runs to
    // the end.
    const std::size_t firstChanged = std::min({first, count, fParagraphs});
    const std::size_t lastChanged = count == fParagraphs ? last + 1 : std::numeric_limits<std::size_t>::max();

    // The first state at or after a page, which a part that goes on over empty pages keeps
    // on its last.
    const auto stateFrom = [this](std::size_t index) -> const FlowState* {
        for (; index < fPages.size(); ++index) {
            if (fPages[index].next) return &*fPages[index].next;
        }
        return nullptr;
    };
    const auto readsNoChange = [&](std::size_t index) {
        const FlowState* state = stateFrom(index);
        return state != nullptr && (state->next.paragraph < firstChanged ||
                                    (state->next.paragraph == firstChanged && state->next.line == 0));
    };
    // The cursor advances from page to page, so the pages that read no change come first and a
    // binary search finds where they end.
    std::size_t low = 0;
    std::size_t high = fPages.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (readsNoChange(middle)) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    // Every page before `restart` is kept, and the state on the page before it starts the flow.
    const std::size_t restart = low + 1;

    // The flow writes to fComposed alone, so if Run throws on an invalid paragraph, fPages and
    // fParagraphs are as before.
    PageRecorder recorder(fPages, fComposed, restart, lastChanged);
    Flow flow(story, fGeometry, recorder);
    // The page before `restart` does hold a state: had its state been found on a later page, that
    // page would have passed the search too. StartFrom copies it, so the page keeps its own.
    if (restart > 1) flow.StartFrom(*fPages[restart - 2].next);
    const bool toTheEnd = flow.Run(&recorder);
    KeptPages& fresh = fComposed;

    LayoutChange change;
    change.pagesBefore = fPages.size();
    const std::size_t freshLast = restart - 1 + fresh.size();
    // A flow that stopped early replaces pages one for one. With 20 pages, a restart at 5 and
    // three new pages, 5 to 7 are replaced; a flow to the end with 14 new pages replaces 5 to 20
    // and leaves 18.
    const std::size_t replacedLast = toTheEnd ? fPages.size() : freshLast;
    change.pages = toTheEnd ? freshLast : fPages.size();
    change.composed = {restart, freshLast};
    for (std::size_t page = restart; page <= std::max(freshLast, replacedLast); ++page) {
        // A page found on one side alone counts as changed. The result is one range from the first
        // difference to the last, so equal pages may lie inside it.
        const bool same = page <= freshLast && page <= replacedLast && fPages[page - 1].Shows(fresh[page - restart]);
        if (same) continue;
        if (change.changed.Empty()) change.changed.first = page;
        change.changed.last = page;
    }
    const auto violations = [](auto begin, auto end) {
        std::vector<const Violation*> all;
        for (auto page = begin; page != end; ++page) {
            for (const Violation& violation : page->violations) all.push_back(&violation);
        }
        return all;
    };
    const auto replaced = fPages.begin() + static_cast<std::ptrdiff_t>(restart - 1);
    // Compares by value through pointers, and has to come before the new pages are moved out of
    // `fresh` below.
    change.violationsChanged =
        !std::ranges::equal(violations(replaced, fPages.begin() + static_cast<std::ptrdiff_t>(replacedLast)),
                            violations(fresh.begin(), fresh.end()),
                            [](const Violation* left, const Violation* right) { return *left == *right; });

    if (toTheEnd) {
        fPages.erase(replaced, fPages.end());
        fPages.insert(fPages.end(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    } else {
        std::move(fresh.begin(), fresh.end(), replaced);
    }
    fParagraphs = count;
    return change;
}

std::size_t IncrementalLayout::Pages() const { return fPages.size(); }

// Pages count from 1; `page` must lie between 1 and Pages(), as it is not checked.
PageContent IncrementalLayout::Page(std::size_t page) const {
    const KeptPage& kept = fPages[page - 1];
    return {page, kept.lines.On(page), kept.breaks, kept.violations, kept.empty};
}

// The span points into the kept page, so an Update may invalidate it.
std::span<const Violation> IncrementalLayout::Violations(std::size_t page) const { return fPages[page - 1].violations; }

// Finds the first page whose lines reach the paragraph, which is where the paragraph starts, or 0
// when none does. If the pages end with paragraphs 3, none, 5 and 5, paragraph 4 is on page 3: the
// empty page 2 counts as reaching 3.
std::size_t IncrementalLayout::PageOf(std::size_t paragraph) const {
    // The pages hold the paragraphs in order. A page left empty reaches as far as the last
    // page with lines before it.
    const auto reaches = [&](std::size_t index) {
        for (std::size_t at = index + 1; at-- > 0;) {
            if (const auto last = fPages[at].lines.LastParagraph()) return *last >= paragraph;
        }
        return false;
    };
    std::size_t low = 0;
    std::size_t high = fPages.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (reaches(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low < fPages.size() ? low + 1 : 0;
}

// Gives one part for each page, even where the flow gave several pages together. `lines` is reused
// from page to page, so its views hold only during Take.
void IncrementalLayout::Give(LayoutSink& sink) const {
    sink.Begin(fGeometry, fParagraphs);
    std::vector<LineView> lines;
    for (std::size_t index = 0; index < fPages.size(); ++index) {
        const KeptPage& kept = fPages[index];
        kept.lines.ViewsOn(index + 1, lines);
        LayoutPart part{index + 1, lines, kept.paragraphs, kept.breaks, {}, kept.violations};
        if (kept.empty) part.emptyPages.push_back(*kept.empty);
        sink.Take(part);
    }
    sink.End();
}

// Built from the kept pages through Give, so no paragraph is read or broken into lines again.
Layout IncrementalLayout::ToLayout() const {
    LayoutCollector collector(true);
    Give(collector);
    return collector.TakeLayout();
}

}  // namespace vellix::composer
