// The controls of the Keep Options panel and dialog by the names a person types: short
// names and their widget IDs' names.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "vx/Types.h"

namespace vellix {

struct ControlName {
    std::string_view shortName;  // "together"
    std::string_view idName;     // "kKeepTogetherWidgetID"
    WidgetID widgetID;
};

const std::vector<ControlName>& ControlNames();
std::optional<WidgetID> FindControl(std::string_view name);
// The entry of a widget ID, or null for a widget without a name.
const ControlName* NameOfControl(WidgetID widgetID);

}  // namespace vellix
