/*
 * Grows the list and compares it with plain indexes: adding 3 paragraphs at 5 and then 2 at 8
 * leaves one run of 5 from 5, while fSize counts the paragraphs.
 */
#include "session/ParagraphList.h"

#include <algorithm>

namespace vellix {

void ParagraphList::Add(std::int32_t first, std::int32_t count) {
    if (count <= 0) return;
    if (!fRanges.empty() && fRanges.back().first + fRanges.back().count == first) {
        fRanges.back().count += count;
    } else {
        fRanges.push_back({first, count});
    }
    fSize += static_cast<std::size_t>(count);
}

bool operator==(const ParagraphList& list, const std::vector<std::int32_t>& indexes) {
    // The sizes come first, since std::equal with three iterators would read past a shorter
    // vector.
    return list.size() == indexes.size() && std::equal(list.begin(), list.end(), indexes.begin());
}

}  // namespace vellix
