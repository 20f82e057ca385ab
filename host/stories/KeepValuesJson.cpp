/*
 * Writes one keep value as JSON text, in the form its setting's kind calls for. KeepValueJson
 * deals with the unset value and leaves the set ones to AppendKeepValueJson, so both give the same
 * text.
 */
#include "stories/KeepValuesJson.h"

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
            text += value != 0 ? "true" : "false";
            return;
        case SettingKind::kStartPosition:
            // The names are plain lowercase letters and dashes: nothing to escape.
            text += '"';
            // Value 2 becomes "next-page" with its quotes; a value without a name leaves just the
            // two quotes.
            text += StartPositionName(value);
            text += '"';
            return;
        case SettingKind::kLines:
            // Lines go on to be written as a plain number below the switch.
            break;
    }
    AppendJsonNumber(text, value);
}

}  // namespace vellix
