#include "stories/KeepValuesJson.h"

#include "resources/DumpFormat.h"

namespace vellix {

std::string KeepValueJson(const KeepSettingInfo& info, const std::optional<std::int32_t>& value) {
    if (!value) return "null";
    switch (info.kind) {
        case SettingKind::kBoolean:
            return *value != 0 ? "true" : "false";
        case SettingKind::kStartPosition:
            // The names are plain lowercase letters and dashes: nothing to escape.
            return Quoted(StartPositionName(*value));
        case SettingKind::kLines:
            break;
    }
    return std::to_string(*value);
}

void AppendKeepValues(std::string& text, const KeepValues& values, bool writeUnset) {
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        if (!writeUnset && !values[static_cast<std::size_t>(info.setting)]) continue;
        text += ",\"";
        text += info.key;
        text += "\":";
        text += KeepValueJson(info, values[static_cast<std::size_t>(info.setting)]);
    }
}

}  // namespace vellix
