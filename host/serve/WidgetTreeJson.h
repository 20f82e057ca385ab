// The widgets of a view as the page draws them: [{"kind": "checkbox", "name": "together",
// "frame": [left, top, right, bottom], "depth": 2, "enabled": true, "visible": true,
// "label": ["Keep ", "L", "ines Together"], "state": "mixed"}, ...], in drawing order.
// "label" splits the text around its mnemonic; edit boxes carry "text", drop-downs
// "entries" and "selected" (from 1, or null).
#pragma once

#include <string>
#include <vector>

#include "session/ViewSnapshot.h"

namespace vellix {

std::string WidgetTreeJson(const std::vector<WidgetState>& widgets);

}  // namespace vellix
