// Keep settings as JSON members, the same in story files and in the console's listings:
// lines as numbers, booleans as true or false, start positions by name, unset as null.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "stories/KeepSettings.h"

namespace vellix {

// The JSON text of one setting's value: "3", "true", "\"next-page\"" or "null".
std::string KeepValueJson(const KeepSettingInfo& info, const std::optional<std::int32_t>& value);

// The JSON text of a set value, appended to what is being written.
void AppendKeepValueJson(std::string& text, const KeepSettingInfo& info, std::int32_t value);

// The member of a set value, key and value as one object of a story file's lists or of the
// console's JSON writes it ("keepFirst":2), made once for the values from 0 to 63, which
// are those the settings take in practice; empty for any other value.
std::string_view MadeKeepMemberJson(const KeepSettingInfo& info, std::int32_t value);

// For nlohmann::json and nlohmann::ordered_json alike.
template <typename Json>
void AddKeepValues(Json& object, const KeepValues& values) {
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        object[std::string(info.key)] =
            Json::parse(KeepValueJson(info, values[static_cast<std::size_t>(info.setting)]));
    }
}

}  // namespace vellix
