// Flows the document's story through its pages by the paragraphs' keep settings.
#pragma once

#include <optional>
#include <vector>

#include "composer/Composer.h"
#include "stories/StoryData.h"
#include "text/Document.h"

namespace vellix {

// The story's own geometry, or the composer's default.
composer::Geometry GeometryOf(const std::optional<GeometryData>& geometry);

// The story's paragraphs as the composer takes them.
std::vector<composer::Paragraph> StoryParagraphs(Document& document);

// Throws std::invalid_argument naming the paragraph and setting the composer cannot take.
composer::Layout ComposeStory(Document& document, const composer::Geometry& geometry);

}  // namespace vellix
