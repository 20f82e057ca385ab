// Flows the document's story through its pages by the paragraphs' keep settings.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "composer/Composer.h"
#include "stories/KeepSettings.h"
#include "stories/StoryData.h"
#include "text/Document.h"

namespace vellix {

// The story's own geometry, or the composer's default.
composer::Geometry GeometryOf(const std::optional<GeometryData>& geometry);

// The document's paragraphs as the composer reads them, one at a time, straight from the
// story's columns: a paragraph's own settings from its row, the others from its style, whose
// settings in effect are found once for each style the paragraphs read follow.
class DocumentParagraphs final : public composer::ParagraphSource {
public:
    explicit DocumentParagraphs(Document& document) : fStory(document.GetStory()) {}

    std::size_t Count() const override { return static_cast<std::size_t>(fStory.CountParagraphs()); }
    const composer::Paragraph& At(std::size_t index) override;

private:
    // What a paragraph of a style takes where it leaves a setting unset: the value, and the
    // style along its chain that sets it (-1 for none, and the attribute's default).
    struct StyleSettings {
        std::array<std::int32_t, kKeepSettingCount> values;
        std::array<std::int32_t, kKeepSettingCount> from;
    };
    const StyleSettings& SettingsOf(KeepColumns::StyleCode style);

    const Story& fStory;
    std::unordered_map<KeepColumns::StyleCode, StyleSettings> fStyles;
    composer::Paragraph fParagraph;
};

}  // namespace vellix
