// Type 505: a counted list of 32-bit IDs (count, then the IDs).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resources/ResourceStore.h"

namespace vellix {

std::vector<std::uint32_t> ParseIDList(const ResourceEntry& entry, const std::string& fileName);

}  // namespace vellix
