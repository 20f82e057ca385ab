// A layout kept between edits of its story and composed again only where an edit changes it.
//
// The layout is kept a page at a time, and with each page that ends a part of the flow (a
// page with lines and any pages left empty after it) the state the flow had when it gave the
// part. After an edit, the flow starts again from the last such state that was reached
// before the first changed paragraph was read, and stops at the first page past the changed
// paragraphs where its state is exactly the one kept there: from there on it would give what
// it gave before, so the pages after it are kept. What an update costs follows the pages
// that change, not the story; the layout is the one a whole composition of the story makes.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "composer/Composer.h"
#include "composer/KeptPage.h"

namespace vellix::composer {

// Pages from `first` to `last`; none where `first` is 0.
struct PageRange {
    std::size_t first = 0;
    std::size_t last = 0;
    bool Empty() const { return first == 0; }
    friend bool operator==(const PageRange&, const PageRange&) = default;
};

// What an update changed, for a front end that shows the changed pages alone.
struct LayoutChange {
    std::size_t pagesBefore = 0;
    std::size_t pages = 0;
    // The first and last page whose lines, keep breaks, broken rules or emptiness differ from
    // before, counted through the longer of the two layouts: where the layout lost pages, the
    // range reaches its old last page.
    PageRange changed;
    // The pages composed again; every page outside them was kept as it was.
    PageRange composed;
    // The rules reported broken, in their order, differ from before.
    bool violationsChanged = false;
};

// What of a layout lies on one page; the spans hold until the layout next changes.
struct PageContent {
    std::size_t page = 0;
    std::vector<PlacedLine> lines;
    std::span<const KeepBreak> breaks;
    std::span<const Violation> violations;  // those broken by a break after a line of the page
    std::optional<EmptyPage> empty;         // the page was left empty before an odd or even start
};

class IncrementalLayout {
public:
    // Composes the whole story. Throws std::invalid_argument naming the geometry value or
    // the paragraph and option out of bounds.
    IncrementalLayout(ParagraphSource& story, const Geometry& geometry);
    IncrementalLayout(IncrementalLayout&&) noexcept;
    IncrementalLayout& operator=(IncrementalLayout&&) noexcept;
    ~IncrementalLayout();

    // The paragraphs from index `first` to `last` changed and the others are as they were,
    // unless the story's number of paragraphs changed, when every paragraph from `first` on
    // counts as changed. Throws std::invalid_argument naming a paragraph and option out of
    // bounds, and then keeps the layout as it was.
    LayoutChange Update(ParagraphSource& story, std::size_t first, std::size_t last);

    const Geometry& GetGeometry() const { return fGeometry; }
    std::size_t Paragraphs() const { return fParagraphs; }
    std::size_t Pages() const;
    // `page` from 1 to Pages().
    PageContent Page(std::size_t page) const;
    // The rules broken by a break after a line of the page, without its lines.
    std::span<const Violation> Violations(std::size_t page) const;
    // The page of the first line of `paragraph` (from 1): the first page whose lines reach
    // it; 0 past the story's last line.
    std::size_t PageOf(std::size_t paragraph) const;

    // Gives the layout to the sink a page at a time.
    void Give(LayoutSink& sink) const;
    Layout ToLayout() const;

private:
    class PageRecorder;
    using KeptPages = std::vector<KeptPage>;

    Geometry fGeometry;
    std::size_t fParagraphs = 0;
    KeptPages fPages;  // page 1 first
    // The pages an update composes, before they take their place: kept for their room.
    KeptPages fComposed;
};

}  // namespace vellix::composer
