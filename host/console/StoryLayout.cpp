/*
 * Copies the story's paragraphs into the composer's own form, with their settings in effect and
 * the names of the styles behind them, and has the composer flow them through a geometry.
 */
#include "console/StoryLayout.h"

#include "session/StoryBinding.h"

namespace vellix {

composer::Geometry GeometryOf(const std::optional<GeometryData>& geometry) {
    if (!geometry) return composer::DefaultGeometry();
    return composer::Geometry{geometry->frameColumns, geometry->linesPerColumn, geometry->charactersPerLine};
}

std::vector<composer::Paragraph> StoryParagraphs(Document& document) {
    Story& story = document.GetStory();
    std::vector<composer::Paragraph> paragraphs;
    paragraphs.reserve(static_cast<std::size_t>(story.CountParagraphs()));
    for (std::int32_t i = 0; i < story.CountParagraphs(); ++i) {
        const Paragraph& paragraph = *story.GetParagraph(i);
        const KeepValues values = ValuesOf(paragraph);
        // An unset setting counts as 0, which turns the yes-or-no settings off.
        auto value = [&](KeepSetting setting) { return values[static_cast<std::size_t>(setting)].value_or(0); };
        composer::Paragraph flowed;
        flowed.text = std::string(paragraph.GetText());
        flowed.keepWithNext = value(KeepSetting::kKeepWithNext);
        flowed.keepTogether = value(KeepSetting::kKeepTogether) != 0;
        flowed.keepAllLines = value(KeepSetting::kKeepAllLines) != 0;
        flowed.keepFirst = value(KeepSetting::kKeepFirst);
        flowed.keepLast = value(KeepSetting::kKeepLast);
        // A number that stands for no start position falls back to Anywhere.
        flowed.start =
            composer::StartParagraphFromValue(value(KeepSetting::kStart)).value_or(composer::StartParagraph::Anywhere);
        // Names the style a setting comes from; the name is empty when the index is negative.
        auto styleOf = [&](KeepSetting setting) {
            const std::int32_t style = story.GetSettingStyle(i, InfoOf(setting).attributeClass);
            return style < 0 ? std::string() : story.GetStyle(style)->GetName();
        };
        flowed.keepWithNextStyle = styleOf(KeepSetting::kKeepWithNext);
        // Looked up for kKeepTogether alone, not for the first and last line counts.
        flowed.keepLinesStyle = styleOf(KeepSetting::kKeepTogether);
        paragraphs.push_back(std::move(flowed));
    }
    return paragraphs;
}

// The paragraphs are copied afresh on each call, so the layout follows the story as it is then.
composer::Layout ComposeStory(Document& document, const composer::Geometry& geometry) {
    return composer::Compose(StoryParagraphs(document), geometry);
}

}  // namespace vellix
