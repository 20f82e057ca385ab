// Flows the document's story through its pages by the paragraphs' keep settings.
#pragma once

#include <optional>

#include "composer/Composer.h"
#include "stories/StoryData.h"
#include "text/Document.h"

namespace vellix {

// The story's own geometry, or the composer's default.
composer::Geometry GeometryOf(const std::optional<GeometryData>& geometry);

// The document's paragraphs as the composer reads them, one at a time.
class DocumentParagraphs final : public composer::ParagraphSource {
public:
    explicit DocumentParagraphs(Document& document) : fStory(document.GetStory()) {}

    std::size_t Count() const override { return static_cast<std::size_t>(fStory.CountParagraphs()); }
    const composer::Paragraph& At(std::size_t index) override;

private:
    Story& fStory;
    composer::Paragraph fParagraph;
};

}  // namespace vellix
