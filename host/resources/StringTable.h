// Type 504: the translations of one locale, pairs of stored strings (key, translation).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resources/ResourceStore.h"
#include "vx/DtString.h"

namespace vellix {

struct StringPair {
    DtString key;
    DtString translation;
};

struct StringTable {
    std::uint32_t locale = 0;
    std::uint32_t secondHeaderValue = 0;  // the string registration's own
    std::vector<StringPair> pairs;
};

StringTable ParseStringTable(const ResourceEntry& entry, const std::string& fileName);

}  // namespace vellix
