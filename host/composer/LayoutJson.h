// A layout as one JSON object: {"geometry", "pages", "paragraphs": [{"index", "lines",
// "first", "last"}], "breaks": [{"at", "linesMoved", "causes": [{"rule", "paragraph"}]}],
// "emptyPages": [{"page", "paragraph"}], "violations": [{"rule", "paragraph", "at",
// "message"}]}, where a place is {"page", "frame", "column", "line"}, all counted from 1.
#pragma once

#include <nlohmann/json.hpp>

#include "composer/Composer.h"

namespace vellix::composer {

nlohmann::json LayoutToJson(const Layout& layout);

}  // namespace vellix::composer
