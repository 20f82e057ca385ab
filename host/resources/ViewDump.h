// A view as an indented widget tree: class, widget ID, frame, then each block decoded.
#pragma once

#include <ostream>
#include <string>

#include "resources/ResourceDump.h"
#include "resources/ViewTree.h"

namespace vellix {

// `depth` is the indentation of the widget's line, in steps of two spaces;
// `resourceName` names the view in messages.
void DumpWidgetTree(std::ostream& out, const WidgetNode& widget, const std::string& resourceName,
                    const NameLookup& names, int depth);

}  // namespace vellix
