#include "BenchStories.h"

namespace keepbench {

void Arrange(vellix::Story& story, const Settings& first, const Settings& rest) {
    const auto& table = vellix::KeepSettingTable();
    for (std::int32_t index = 0; index < story.CountParagraphs(); ++index) {
        const Settings& settings = index == 0 ? first : rest;
        vellix::Paragraph& paragraph = *story.GetParagraph(index);
        for (std::size_t setting = 0; setting < table.size(); ++setting) {
            paragraph.SetAttribute(table[setting].attributeClass, settings[setting]);
        }
    }
}

vellix::StoryData RepeatedSampleStory(std::size_t count) {
    vellix::StoryData story = vellix::SampleStory();
    const std::vector<vellix::ParagraphData> sample = std::move(story.paragraphs);
    story.paragraphs.clear();
    story.paragraphs.reserve(count);
    for (std::size_t index = 0; index < count; ++index) story.paragraphs.push_back(sample[index % sample.size()]);
    return story;
}

std::array<bool, vellix::kKeepSettingCount> ReadSettingsOnce(vellix::Story& story) {
    const auto& table = vellix::KeepSettingTable();
    std::array<std::optional<std::int32_t>, vellix::kKeepSettingCount> first{};
    std::array<bool, vellix::kKeepSettingCount> differs{};
    for (std::int32_t index = 0; index < story.CountParagraphs(); ++index) {
        const vellix::Paragraph& paragraph = *story.GetParagraph(index);
        for (std::size_t setting = 0; setting < table.size(); ++setting) {
            const std::optional<std::int32_t> value = paragraph.GetAttribute(table[setting].attributeClass);
            if (index == 0) {
                first[setting] = value;
            } else if (value != first[setting]) {
                differs[setting] = true;
            }
        }
    }
    return differs;
}

void WriteSetting(vellix::Story& story, ClassID attributeClass, std::int32_t value) {
    for (std::int32_t index = 0; index < story.CountParagraphs(); ++index) {
        story.GetParagraph(index)->SetAttribute(attributeClass, value);
    }
}

}  // namespace keepbench
