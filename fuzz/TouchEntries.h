// Reads the first and the last byte of every entry's data, so that the address sanitizer
// reports an entry whose span reaches outside the bytes it was cut from.
#pragma once

#include <cstdint>
#include <vector>

#include "resources/ResourceStore.h"

namespace vellix::fuzz {

// Where the bytes read go; volatile, so that the reads are not optimised away.
inline volatile std::uint8_t touchedByte = 0;

inline void TouchEntries(const std::vector<ResourceEntry>& entries) {
    for (const ResourceEntry& entry : entries) {
        if (!entry.data.empty()) touchedByte = static_cast<std::uint8_t>(entry.data.front() ^ entry.data.back());
    }
}

}  // namespace vellix::fuzz
