/*
 * Copies a story between its plain StoryData form and a live Document, in both directions. Loading
 * adds styles, then links their bases, then adds paragraphs, and sets the lock at the end. Saving
 * walks the same story by index and turns style indices back into names. Both directions go
 * through KeepSettingTable(), which pairs each slot of a KeepValues with the attribute class that
 * holds it in the story.
 */
#include "session/StoryBinding.h"

#include <string_view>
#include <unordered_map>

namespace vellix {

void LoadStory(const StoryData& data, Document& document) {
    Story& story = document.GetStory();
    // New styles go after those the story already has: with one present, data.styles[0] gets index
    // 1 and data.styles[1] index 2.
    const std::int32_t firstStyle = story.CountStyles();
    std::unordered_map<std::string_view, std::int32_t> styles;
    for (const StyleData& style : data.styles) {
        ParagraphStyle& added = story.AddStyle(style.name);
        styles.emplace(added.GetName(), added.GetIndex());
        for (const KeepSettingInfo& info : KeepSettingTable()) {
            if (const auto& value = style.keep[static_cast<std::size_t>(info.setting)]) {
                added.SetAttribute(info.attributeClass, *value);
            }
        }
    }
    // The readers let through only names of the story's styles and no loop of bases.
    auto styleNamed = [&](const std::optional<std::string>& name) {
        // An absent name gives -1, meaning no style, which nameOf in SaveStory turns back into an
        // absent name.
        const auto found = name ? styles.find(*name) : styles.end();
        return found == styles.end() ? -1 : found->second;
    };
    // Bases need a second pass, because a style may be based on one that comes later in the data
    // and has no index until all are added.
    for (std::size_t index = 0; index < data.styles.size(); ++index) {
        story.SetStyleBase(firstStyle + static_cast<std::int32_t>(index), styleNamed(data.styles[index].basedOn));
    }
    story.ReserveParagraphs(static_cast<std::size_t>(story.CountParagraphs()) + data.paragraphs.size());
    for (const ParagraphData& paragraph : data.paragraphs) {
        Paragraph& added = story.AddParagraph(paragraph.text);
        story.SetParagraphStyle(added.GetIndex(), styleNamed(paragraph.style));
        for (const KeepSettingInfo& info : KeepSettingTable()) {
            if (const auto& value = paragraph.keep[static_cast<std::size_t>(info.setting)]) {
                added.SetAttribute(info.attributeClass, *value);
            } else {
                // A setting missing from the data must not stay as the paragraph's own, so that
                // the paragraph follows its style in it.
                story.ResetParagraphs(info.attributeClass, added.GetIndex(), 1);
            }
        }
    }
    // Locked last: a locked story takes no changes, not even its own loading.
    story.SetLocked(data.locked);
}

KeepValues ValuesOf(const ITextAttributes& item) {
    KeepValues values;
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        values[static_cast<std::size_t>(info.setting)] = item.GetAttribute(info.attributeClass);
    }
    return values;
}

// Unlike ValuesOf, leaves a slot empty where the item has no setting of its own; saving uses this
// so that inherited values don't become own ones on reloading.
KeepValues OwnValuesOf(const AttributeSet& item) {
    KeepValues values;
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        values[static_cast<std::size_t>(info.setting)] = item.GetOwnAttribute(info.attributeClass);
    }
    return values;
}

StoryData SaveStory(Document& document) {
    StoryData data;
    Story& story = document.GetStory();
    data.name = document.GetName();
    data.locked = story.IsLocked();
    auto nameOf = [&](std::int32_t style) -> std::optional<std::string> {
        if (style < 0) return std::nullopt;
        return story.GetStyle(style)->GetName();
    };
    for (std::int32_t i = 0; i < story.CountStyles(); ++i) {
        const ParagraphStyle& style = *story.GetStyle(i);
        data.styles.push_back({style.GetName(), OwnValuesOf(style), nameOf(story.GetStyleBase(i))});
    }
    for (std::int32_t i = 0; i < story.CountParagraphs(); ++i) {
        const Paragraph& paragraph = *story.GetParagraph(i);
        data.paragraphs.push_back(
            {std::string(paragraph.GetText()), OwnValuesOf(paragraph), nameOf(story.GetParagraphStyle(i))});
    }
    return data;
}

}  // namespace vellix
