// A layout as one JSON object on one line: {"breaks": [{"at", "causes": [{"paragraph",
// "rule"}], "linesMoved"}], "emptyPages": [{"page", "paragraph"}], "geometry", "pages",
// "paragraphs": [{"first", "index", "last", "lines"}], "violations": [{"at", "message",
// "paragraph", "rule"}]}, where a place is {"column", "frame", "line", "page"}, all counted
// from 1. It is written an item at a time, so that no tree of the whole layout is built.
#pragma once

#include <ostream>

#include "composer/Composer.h"

namespace vellix::composer {

void WriteLayoutJson(std::ostream& out, const Layout& layout);

}  // namespace vellix::composer
