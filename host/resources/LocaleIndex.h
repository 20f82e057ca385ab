// Type 503: which resource of one type (views or string tables) serves each locale code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "resources/ResourceStore.h"

namespace vellix {

struct LocaleIndexEntry {
    std::uint32_t locale = 0;
    std::uint32_t resourceID = 0;
};

struct LocaleIndex {
    std::uint32_t indexedType = 0;  // 501 views, 504 string tables
    std::vector<LocaleIndexEntry> entries;

    // The resource of the first entry for `locale`, if any.
    std::optional<std::uint32_t> ResourceFor(std::uint32_t locale) const;
};

LocaleIndex ParseLocaleIndex(const ResourceEntry& entry, const std::string& fileName);

}  // namespace vellix
