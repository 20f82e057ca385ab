// The controls of the Keep Options panel and dialog by the names a person types: short
// names and their widget IDs' names, with the kind of control each is and the keep
// setting it shows.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "stories/KeepSettings.h"
#include "vx/Types.h"

namespace vellix {

enum class ControlKind { kEditBox, kCheckBox, kRadioButton, kDropDown, kButton };

struct ControlName {
    std::string_view shortName;  // "together"
    std::string_view idName;     // "kKeepTogetherWidgetID"
    std::string_view label;      // as the views label it, for a person: "Keep Lines Together"
    WidgetID widgetID;
    ControlKind kind;
    std::optional<KeepSetting> setting;  // none for the dialog's buttons
};

const std::vector<ControlName>& ControlNames();
// By short name or widget ID name; null for no control of the views.
const ControlName* FindControl(std::string_view name);
// The entry of a widget ID, or null for a widget without a name.
const ControlName* NameOfControl(WidgetID widgetID);

// "an edit box", "a check box", ...
std::string_view KindName(ControlKind kind);
// The console command that acts on a control of the kind: "type", "click" or "pick".
std::string_view ActionOf(ControlKind kind);

}  // namespace vellix
