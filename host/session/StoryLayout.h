// Flows the document's story through its pages by the paragraphs' keep settings.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "composer/Composer.h"
#include "stories/StoryData.h"
#include "text/Document.h"

namespace vellix {

// The story's own geometry, or the composer's default.
composer::Geometry GeometryOf(const std::optional<GeometryData>& geometry);

// What the composer reads of a paragraph beside its text: its keep settings in effect, and
// the styles whose settings give it its keep with next and its keep lines together.
struct ParagraphKeeps {
    std::array<std::int32_t, kKeepSettingCount> values{};
    std::int32_t keepWithNextStyle = -1;  // a style's index, or -1 where the paragraph sets it itself
    std::int32_t keepLinesStyle = -1;
    friend bool operator==(const ParagraphKeeps&, const ParagraphKeeps&) = default;
};

ParagraphKeeps KeepsOf(Story& story, std::int32_t paragraph);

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
