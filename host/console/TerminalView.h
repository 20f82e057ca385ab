// Draws a view in the terminal from its snapshot: frames mapped to character cells, texts
// with their mnemonics underlined, check box and radio states on, off and mixed, edit box
// contents, the drop-down's shown entry (shortened with "…" when it is longer than the
// box), and disabled controls shaded. A view wider than the terminal is narrowed by taking
// out blank columns, widest gaps first, so that every locale's layout fits.
#pragma once

#include <string>
#include <vector>

#include "session/ViewSnapshot.h"

namespace vellix {

struct TerminalStyle {
    bool color = false;  // dim disabled controls and underline mnemonics with terminal codes
    int columns = 80;    // the widest drawing, when blank columns allow
};

std::string DrawView(const std::vector<WidgetState>& widgets, const TerminalStyle& style);

}  // namespace vellix
