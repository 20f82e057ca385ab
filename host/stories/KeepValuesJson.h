// Keep settings as JSON members, the same in story files and in the console's listings:
// lines as numbers, booleans as true or false, start positions by name, unset as null.
#pragma once

#include <nlohmann/json.hpp>

#include "stories/KeepSettings.h"

namespace vellix {

void AddKeepValues(nlohmann::json& object, const KeepValues& values);

}  // namespace vellix
