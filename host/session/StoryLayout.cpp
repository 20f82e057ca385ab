#include "session/StoryLayout.h"

#include "session/StoryBinding.h"

namespace vellix {

composer::Geometry GeometryOf(const std::optional<GeometryData>& geometry) {
    if (!geometry) return composer::DefaultGeometry();
    return composer::Geometry{geometry->frameColumns, geometry->linesPerColumn, geometry->charactersPerLine};
}

const composer::Paragraph& DocumentParagraphs::At(std::size_t index) {
    const auto row = static_cast<std::int32_t>(index);
    const Paragraph& paragraph = *fStory.GetParagraph(row);
    const KeepValues values = ValuesOf(paragraph);
    const auto value = [&](KeepSetting setting) { return values[static_cast<std::size_t>(setting)].value_or(0); };
    const auto styleOf = [&](KeepSetting setting) {
        const std::int32_t style = fStory.GetSettingStyle(row, InfoOf(setting).attributeClass);
        return style < 0 ? std::string() : fStory.GetStyle(style)->GetName();
    };
    fParagraph.text = paragraph.GetText();
    fParagraph.keepWithNext = value(KeepSetting::kKeepWithNext);
    fParagraph.keepTogether = value(KeepSetting::kKeepTogether) != 0;
    fParagraph.keepAllLines = value(KeepSetting::kKeepAllLines) != 0;
    fParagraph.keepFirst = value(KeepSetting::kKeepFirst);
    fParagraph.keepLast = value(KeepSetting::kKeepLast);
    fParagraph.start =
        composer::StartParagraphFromValue(value(KeepSetting::kStart)).value_or(composer::StartParagraph::Anywhere);
    fParagraph.keepWithNextStyle = styleOf(KeepSetting::kKeepWithNext);
    fParagraph.keepLinesStyle = styleOf(KeepSetting::kKeepTogether);
    return fParagraph;
}

}  // namespace vellix
