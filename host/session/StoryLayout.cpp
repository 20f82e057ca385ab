/*
 * Feeds the composer from the story's columns. At takes each setting from the paragraph's row if
 * its mask says so, else from SettingsOf, which follows the chain of styles once for each style
 * and keeps the result. Those results last as long as the object, so the styles must not change
 * while it is in use.
 */
#include "session/StoryLayout.h"

#include "text/KeepAttributes.h"

namespace vellix {

composer::Geometry GeometryOf(const std::optional<GeometryData>& geometry) {
    if (!geometry) return composer::DefaultGeometry();
    return composer::Geometry{geometry->frameColumns, geometry->linesPerColumn, geometry->charactersPerLine};
}

const DocumentParagraphs::StyleSettings& DocumentParagraphs::SettingsOf(KeepColumns::StyleCode style) {
    const auto found = fStyles.find(style);
    if (found != fStyles.end()) return found->second;
    StyleSettings settings;
    const KeepColumns& styles = fStory.StyleColumns();
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        const auto setting = static_cast<std::size_t>(info.setting);
        const std::size_t place = ColumnOf(info.setting);
        // The default and -1 stand unless a style sets the setting; for code 0 the loop below does
        // not run at all.
        settings.values[setting] = KeepAttributes()[place].defaultValue;
        settings.from[setting] = -1;
        // Along the chain of bases, as long as the story readers let it be, to the first
        // style that sets it.
        for (KeepColumns::StyleCode at = style; at != 0; at = styles.GetStyle(at - 1)) {
            // Codes are rows plus 1. For code 3 based on code 1 this reads row 2, then row 0, and
            // stops at the first that has a value.
            if (const auto value = styles.Get(place, at - 1)) {
                settings.values[setting] = *value;
                settings.from[setting] = static_cast<std::int32_t>(at - 1);
                break;
            }
        }
    }
    // The reference stays good when more styles are added, since an unordered_map does not move
    // its elements.
    return fStyles.emplace(style, settings).first->second;
}

const composer::Paragraph& DocumentParagraphs::At(std::size_t index) {
    const KeepColumns& columns = fStory.ParagraphColumns();
    const auto row = static_cast<KeepColumns::Row>(index);
    const std::uint8_t own = columns.SetMasks()[row];
    const StyleSettings& style = SettingsOf(columns.GetStyle(row));
    const auto value = [&](KeepSetting setting) {
        const std::size_t place = ColumnOf(setting);
        if (own & (1u << place)) return static_cast<std::int32_t>(columns.Values(place)[row]);
        return style.values[static_cast<std::size_t>(setting)];
    };
    const auto styleOf = [&](KeepSetting setting) {
        const std::int32_t from = style.from[static_cast<std::size_t>(setting)];
        // No style is named where the paragraph sets the value itself or where it is the
        // attribute's default.
        if (own & (1u << ColumnOf(setting)) || from < 0) return std::string_view();
        return std::string_view(fStory.Contents().StyleName(static_cast<KeepColumns::Row>(from)));
    };
    // The same object is filled again at each call, so a caller has to finish with one paragraph
    // before asking for the next.
    fParagraph.text = fStory.Contents().Text(row);
    fParagraph.keepWithNext = value(KeepSetting::kKeepWithNext);
    fParagraph.keepTogether = value(KeepSetting::kKeepTogether) != 0;
    fParagraph.keepAllLines = value(KeepSetting::kKeepAllLines) != 0;
    fParagraph.keepFirst = value(KeepSetting::kKeepFirst);
    fParagraph.keepLast = value(KeepSetting::kKeepLast);
    // A number that stands for no start position is read as Anywhere.
    fParagraph.start =
        composer::StartParagraphFromValue(value(KeepSetting::kStart)).value_or(composer::StartParagraph::Anywhere);
    fParagraph.keepWithNextStyle = styleOf(KeepSetting::kKeepWithNext);
    fParagraph.keepLinesStyle = styleOf(KeepSetting::kKeepTogether);
    return fParagraph;
}

}  // namespace vellix
