// The IDs that the ID headers declare, by declared type, name and value.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vellix {

struct IdTableEntry {
    std::string_view type;  // "ClassID", "InterfaceID", ...
    std::string_view name;
    std::uint64_t value;
};

const std::vector<IdTableEntry>& PublishedIdTable();

}  // namespace vellix
