// The console's listings of what it shows: the view's controls and the story's paragraphs,
// as text for a person and as one JSON object a line for scripts.
#pragma once

#include <string>
#include <vector>

#include "console/ViewSnapshot.h"
#include "text/Document.h"

namespace vellix {

// {"view": "panel", "locale": 1, "controls": [{"id": "kKeepTogetherWidgetID", "name": "together",
//  "enabled": true, "state": "on"}, ...]}: the named controls, with their state, text or
// shown entry.
std::string ViewJson(const std::string& viewName, LocaleCode locale, const std::vector<WidgetState>& widgets);

// {"story": ..., "locked": false, "selection": {"kind": "paragraphs", "items": [1, 3]},
//  "paragraphs": [{"index": 1, "text": ..., "keepWithNext": 0, ...}], "styles": [...]}:
// settings a style leaves unset are null.
std::string StoryJson(Document& document);

// A table of the paragraphs with their keep settings, the selected ones marked, in 80
// columns (longer texts end in "…").
std::string StoryListing(Document& document);

}  // namespace vellix
