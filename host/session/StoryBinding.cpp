#include "session/StoryBinding.h"

namespace vellix {

void LoadStory(const StoryData& data, Document& document) {
    Story& story = document.GetStory();
    for (const StyleData& style : data.styles) {
        ParagraphStyle& added = story.AddStyle(style.name);
        for (const KeepSettingInfo& info : KeepSettingTable()) {
            if (const auto& value = style.keep[static_cast<std::size_t>(info.setting)]) {
                added.SetAttribute(info.attributeClass, *value);
            }
        }
    }
    story.ReserveParagraphs(static_cast<std::size_t>(story.CountParagraphs()) + data.paragraphs.size());
    for (const ParagraphData& paragraph : data.paragraphs) {
        Paragraph& added = story.AddParagraph(paragraph.text);
        for (const KeepSettingInfo& info : KeepSettingTable()) {
            if (const auto& value = paragraph.keep[static_cast<std::size_t>(info.setting)]) {
                added.SetAttribute(info.attributeClass, *value);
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

StoryData SaveStory(Document& document) {
    StoryData data;
    Story& story = document.GetStory();
    data.name = document.GetName();
    data.locked = story.IsLocked();
    for (std::int32_t i = 0; i < story.CountStyles(); ++i) {
        const ParagraphStyle& style = *story.GetStyle(i);
        data.styles.push_back({style.GetName(), ValuesOf(style)});
    }
    for (std::int32_t i = 0; i < story.CountParagraphs(); ++i) {
        const Paragraph& paragraph = *story.GetParagraph(i);
        data.paragraphs.push_back({std::string(paragraph.GetText()), ValuesOf(paragraph)});
    }
    return data;
}

}  // namespace vellix
