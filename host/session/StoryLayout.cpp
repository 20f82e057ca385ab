#include "session/StoryLayout.h"

#include "session/StoryBinding.h"

namespace vellix {

composer::Geometry GeometryOf(const std::optional<GeometryData>& geometry) {
    if (!geometry) return composer::DefaultGeometry();
    return composer::Geometry{geometry->frameColumns, geometry->linesPerColumn, geometry->charactersPerLine};
}

ParagraphKeeps KeepsOf(Story& story, std::int32_t paragraph) {
    ParagraphKeeps keeps;
    const KeepValues values = ValuesOf(*story.GetParagraph(paragraph));
    for (std::size_t setting = 0; setting < kKeepSettingCount; ++setting)
        keeps.values[setting] = values[setting].value_or(0);
    keeps.keepWithNextStyle = story.GetSettingStyle(paragraph, InfoOf(KeepSetting::kKeepWithNext).attributeClass);
    keeps.keepLinesStyle = story.GetSettingStyle(paragraph, InfoOf(KeepSetting::kKeepTogether).attributeClass);
    return keeps;
}

const composer::Paragraph& DocumentParagraphs::At(std::size_t index) {
    const auto row = static_cast<std::int32_t>(index);
    const ParagraphKeeps keeps = KeepsOf(fStory, row);
    const auto value = [&](KeepSetting setting) { return keeps.values[static_cast<std::size_t>(setting)]; };
    const auto styleName = [&](std::int32_t style) {
        return style < 0 ? std::string() : fStory.GetStyle(style)->GetName();
    };
    fParagraph.text = fStory.GetParagraph(row)->GetText();
    fParagraph.keepWithNext = value(KeepSetting::kKeepWithNext);
    fParagraph.keepTogether = value(KeepSetting::kKeepTogether) != 0;
    fParagraph.keepAllLines = value(KeepSetting::kKeepAllLines) != 0;
    fParagraph.keepFirst = value(KeepSetting::kKeepFirst);
    fParagraph.keepLast = value(KeepSetting::kKeepLast);
    fParagraph.start =
        composer::StartParagraphFromValue(value(KeepSetting::kStart)).value_or(composer::StartParagraph::Anywhere);
    fParagraph.keepWithNextStyle = styleName(keeps.keepWithNextStyle);
    fParagraph.keepLinesStyle = styleName(keeps.keepLinesStyle);
    return fParagraph;
}

}  // namespace vellix
