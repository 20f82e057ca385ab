// `vellix resources FILE`: every resource of a plug-in library in readable form, or the
// bytes of one with --raw.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <utility>

namespace vellix {

int RunResources(const std::filesystem::path& library, std::optional<std::pair<std::uint32_t, std::uint32_t>> raw,
                 std::ostream& out, std::ostream& err);

}  // namespace vellix
