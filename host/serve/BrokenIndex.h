// How many rules the layout could not keep on each page, kept through the layout's updates
// at the cost of the pages an update composed again, so that the count of them all and the
// page of any of them are known without a pass over every page after each edit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "composer/IncrementalLayout.h"

namespace vellix {

class BrokenIndex {
public:
    // Counts on every page of the layout.
    void CountAll(const composer::IncrementalLayout& layout);
    // After an update that composed `change.composed` again: those pages counted anew, the
    // pages after them kept, where the update moved them.
    void Update(const composer::IncrementalLayout& layout, const composer::LayoutChange& change);

    std::size_t Total() const { return fTotal; }
    // The page (from 1) that holds the rule at `place` (from 1, up to Total()) and the
    // rule's place on it, from 0.
    struct Found {
        std::size_t page;
        std::size_t onPage;
    };
    Found Find(std::size_t place);

private:
    std::vector<std::uint32_t> fCounts;  // by page, from page 1
    std::size_t fTotal = 0;
    std::vector<std::size_t> fBefore;  // the rules on the pages before each page; empty until asked
};

}  // namespace vellix
