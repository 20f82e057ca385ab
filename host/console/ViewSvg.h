// Renders a view's snapshot as an SVG picture: the controls at their frames, with their
// states, for documentation and review.
#pragma once

#include <string>
#include <vector>

#include "session/ViewSnapshot.h"

namespace vellix {

std::string RenderViewSvg(const std::vector<WidgetState>& widgets, const std::string& caption);

}  // namespace vellix
