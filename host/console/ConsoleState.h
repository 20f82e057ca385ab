// The console's listing of the story's paragraphs for a person; scripts read the same as
// JSON (session/StateJson.h).
#pragma once

#include <string>
#include <vector>

#include "session/TextPieces.h"
#include "text/Document.h"

namespace vellix {

// A table of the paragraphs with their keep settings, the selected ones marked, in 80
// columns (longer texts end in "…"), written a piece at a time to `take`.
void WriteStoryListing(Document& document, const TextPieces::Take& take);

}  // namespace vellix
