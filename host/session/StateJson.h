// The session's state as JSON, as the console's `show --json` and `story --json` print it
// and the page of vellix serve reads it.
#pragma once

#include <string>
#include <vector>

#include "session/TextPieces.h"
#include "session/ViewSnapshot.h"
#include "text/Document.h"
#include "vx/Types.h"

namespace vellix {

// {"view": "panel", "locale": 1, "controls": [{"id": "kKeepTogetherWidgetID", "name": "together",
//  "enabled": true, "state": "on"}, ...]}: the named controls, with their state, text or
// shown entry.
std::string ViewJson(const std::string& viewName, LocaleCode locale, const std::vector<WidgetState>& widgets);

// {"story": ..., "locked": false, "selection": {"kind": "paragraphs", "items": [1, 3]},
//  "paragraphs": [{"index": 1, "text": ..., "keepWithNext": 0, ...}], "styles": [...]}:
// settings a style leaves unset are null. Written a piece at a time to `take`, or whole.
void WriteStoryJson(Document& document, const TextPieces::Take& take);
std::string StoryJson(Document& document);

}  // namespace vellix
