// Keep settings as JSON members, the same in story files and in the console's listings:
// lines as numbers, booleans as true or false, start positions by name, unset as null.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "stories/KeepSettings.h"

namespace vellix {

// For nlohmann::json and nlohmann::ordered_json alike.
template <typename Json>
void AddKeepValues(Json& object, const KeepValues& values) {
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        const auto& value = values[static_cast<std::size_t>(info.setting)];
        const std::string key(info.key);
        if (!value) {
            object[key] = nullptr;
        } else if (info.kind == SettingKind::kBoolean) {
            object[key] = *value != 0;
        } else if (info.kind == SettingKind::kStartPosition) {
            object[key] = std::string(StartPositionName(*value));
        } else {
            object[key] = *value;
        }
    }
}

}  // namespace vellix
