// Paragraph indexes in ascending order, kept as the runs of neighbours they make, so that
// a million paragraphs that changed alike cost one run. Read as the indexes themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "text/Document.h"

namespace vellix {

class ParagraphList {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::int32_t;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::int32_t*;
        using reference = std::int32_t;

        const_iterator() = default;
        const_iterator(const std::vector<ParagraphRange>* ranges, std::size_t range) : fRanges(ranges), fRange(range) {}
        std::int32_t operator*() const { return (*fRanges)[fRange].first + fOffset; }
        const_iterator& operator++() {
            if (++fOffset == (*fRanges)[fRange].count) {
                ++fRange;
                fOffset = 0;
            }
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const {
            return fRange == other.fRange && fOffset == other.fOffset;
        }

    private:
        const std::vector<ParagraphRange>* fRanges = nullptr;
        std::size_t fRange = 0;
        std::int32_t fOffset = 0;
    };
    using iterator = const_iterator;
    using value_type = std::int32_t;

    // Paragraphs `first` to `first + count - 1`, all after those the list holds.
    void Add(std::int32_t first, std::int32_t count);
    void push_back(std::int32_t index) { Add(index, 1); }

    const std::vector<ParagraphRange>& Ranges() const { return fRanges; }
    std::size_t size() const { return fSize; }
    bool empty() const { return fSize == 0; }
    const_iterator begin() const { return {&fRanges, 0}; }
    const_iterator end() const { return {&fRanges, fRanges.size()}; }

    bool operator==(const ParagraphList& other) const { return fRanges == other.fRanges; }
    friend bool operator==(const ParagraphList& list, const std::vector<std::int32_t>& indexes);

private:
    std::vector<ParagraphRange> fRanges;
    std::size_t fSize = 0;
};

}  // namespace vellix
