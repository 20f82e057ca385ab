// The IDs that ID headers declare, by declared type, name and value: tables that vxrc writes
// from the headers at build time (cmake/IdTable.cmake), so that the host names IDs by the
// symbols of their code without compiling against a plug-in's headers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vellix {

struct IdTableEntry {
    std::string_view type;  // "ClassID", "InterfaceID", ...
    std::string_view name;
    std::uint64_t value;
};

// What Vellix and Scrivel publish in the SDK's ID headers.
const std::vector<IdTableEntry>& PublishedIdTable();
// What the Keep Options plug-in's ID header declares: its classes, widgets and resources.
const std::vector<IdTableEntry>& KeepOptionsIdTable();

// The value of the name in the table, if it is there with that declared type.
std::optional<std::uint32_t> FindId(const std::vector<IdTableEntry>& table, std::string_view type,
                                    std::string_view name);

}  // namespace vellix
