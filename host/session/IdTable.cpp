/*
 * Looks up an ID by its declared type and its name together; the first match counts, and its
 * 64-bit table value is returned as 32 bits.
 */
#include "session/IdTable.h"

#include <algorithm>

namespace vellix {

std::optional<std::uint32_t> FindId(const std::vector<IdTableEntry>& table, std::string_view type,
                                    std::string_view name) {
    const auto found = std::find_if(table.begin(), table.end(), [&](const IdTableEntry& entry) {
        return entry.type == type && entry.name == name;
    });
    if (found == table.end()) return std::nullopt;
    return static_cast<std::uint32_t>(found->value);
}

}  // namespace vellix
