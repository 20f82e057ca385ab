/*
 * Writes keep values as JSON text, choosing the form by the setting's kind. AppendKeepValueJson
 * does the work: KeepValueJson adds the unset case to it, and MadeKeepMemberJson uses it to fill a
 * table of ready members on first use.
 */
#include "stories/KeepValuesJson.h"

#include <array>

#include "stories/JsonText.h"

namespace vellix {

std::string KeepValueJson(const KeepSettingInfo& info, const std::optional<std::int32_t>& value) {
    if (!value) return "null";
    std::string text;
    AppendKeepValueJson(text, info, *value);
    return text;
}

void AppendKeepValueJson(std::string& text, const KeepSettingInfo& info, std::int32_t value) {
    switch (info.kind) {
        case SettingKind::kBoolean:
            // Any nonzero value counts as true.
            text += value != 0 ? "true" : "false";
            return;
        case SettingKind::kStartPosition:
            // The names are plain lowercase letters and dashes: nothing to escape.
            text += '"';
            text += StartPositionName(value);
            text += '"';
            return;
        case SettingKind::kLines:
            break;
    }
    AppendJsonNumber(text, value);
}

std::string_view MadeKeepMemberJson(const KeepSettingInfo& info, std::int32_t value) {
    constexpr std::int32_t kMade = 64;
    using Members = std::array<std::array<std::string, kMade>, kKeepSettingCount>;
    // Built once and never changed, so the views returned below stay valid after the call and can
    // be shared.
    static const Members members = [] {
        Members made;
        for (const KeepSettingInfo& setting : KeepSettingTable()) {
            for (std::int32_t shown = 0; shown < kMade; ++shown) {
                std::string& member = made[static_cast<std::size_t>(setting.setting)][static_cast<std::size_t>(shown)];
                AppendJsonString(member, setting.key);
                member += ':';
                AppendKeepValueJson(member, setting, shown);
            }
        }
        return made;
    }();
    // Checked before indexing, as the table has no place for such values; on an empty result the
    // caller has to write the member itself, key included.
    if (value < 0 || value >= kMade) return {};
    return members[static_cast<std::size_t>(info.setting)][static_cast<std::size_t>(value)];
}

}  // namespace vellix
