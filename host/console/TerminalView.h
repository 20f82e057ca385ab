// Draws a view in the terminal from its snapshot: frames mapped to character cells, texts
// with their mnemonics underlined, check box and radio states on, off and mixed, edit box
// contents, the drop-down's shown entry, and disabled controls shaded.
#pragma once

#include <string>
#include <vector>

#include "console/ViewSnapshot.h"

namespace vellix {

struct TerminalStyle {
    bool color = false;  // dim disabled controls and underline mnemonics with terminal codes
};

std::string DrawView(const std::vector<WidgetState>& widgets, const TerminalStyle& style);

}  // namespace vellix
