// The session's state as JSON, as the console's `show --json` and `story --json` print it
// and the page of vellix serve reads it.
#pragma once

#include <cstddef>
#include <cstdint>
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

// Paragraphs `first` to `first + count - 1` (from 0) as StoryJson lists them, with commas
// between: {"index": 3, ..., "own": [...], "style": "Heading", "text": ...}. A text longer
// than `textBytes` is cut at the start of a character and ends in "…".
void AppendParagraphsJson(std::string& out, Story& story, std::int32_t first, std::int32_t count,
                          std::size_t textBytes);
// Every style as StoryJson lists them: [{"basedOn", "name", ...}, ...].
void AppendStylesJson(std::string& out, Story& story);

}  // namespace vellix
