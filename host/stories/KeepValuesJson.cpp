#include "stories/KeepValuesJson.h"

namespace vellix {

void AddKeepValues(nlohmann::json& object, const KeepValues& values) {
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
