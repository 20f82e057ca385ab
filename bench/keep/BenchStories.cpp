#include "BenchStories.h"

#include <algorithm>

namespace keepbench {

// With a single paragraph `rest` is never written, so an arrangement meant to be mixed is uniform
// at that length.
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

void FollowStyle(vellix::Story& story, const Settings& first, const Settings& style) {
    // The first paragraph keeps these values; the others lose them again setting by setting below,
    // once the style holds each.
    Arrange(story, first, first);
    if (story.CountStyles() == 0) story.AddStyle("Heading");
    const auto& table = vellix::KeepSettingTable();
    for (std::size_t setting = 0; setting < table.size(); ++setting) {
        story.GetStyle(0)->SetAttribute(table[setting].attributeClass, style[setting]);
        story.ResetParagraphs(table[setting].attributeClass, 1, story.CountParagraphs() - 1);
    }
    for (std::int32_t index = 1; index < story.CountParagraphs(); ++index) story.SetParagraphStyle(index, 0);
}

void ArrangeMixedStyles(vellix::Story& story) {
    const auto& table = vellix::KeepSettingTable();
    if (story.FindStyle("Body") < 0) {
        // name, base (-1 for none), and what it sets by setting, -1 for unset
        const struct {
            const char* name;
            std::int32_t base;
            Settings settings;
        } styles[] = {
            {"Body", -1, {0, 1, 0, 2, 2, -1}},      {"Lead", 0, {1, -1, 1, -1, -1, 0}},
            {"Quote", 1, {-1, -1, -1, 3, 3, -1}},   {"Note", 1, {-1, 0, -1, -1, -1, 1}},
            {"Caption", 1, {2, -1, -1, -1, 4, -1}},
        };
        const std::int32_t first = story.CountStyles();
        for (const auto& style : styles) {
            vellix::ParagraphStyle& added = story.AddStyle(style.name);
            story.SetStyleBase(added.GetIndex(), style.base < 0 ? -1 : first + style.base);
            for (std::size_t setting = 0; setting < table.size(); ++setting) {
                if (style.settings[setting] >= 0)
                    added.SetAttribute(table[setting].attributeClass, style.settings[setting]);
            }
        }
    }
    const std::int32_t body = story.FindStyle("Body");
    // A fixed sequence of numbers that looks random, so that every run arranges the same.
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    for (std::int32_t index = 0; index < story.CountParagraphs(); ++index) {
        vellix::Paragraph& paragraph = *story.GetParagraph(index);
        const std::uint32_t pick = next();
        const bool ofStyle = pick % 100 >= 40;
        story.SetParagraphStyle(index, ofStyle ? body + static_cast<std::int32_t>(pick / 100 % 5) : -1);
        for (std::size_t setting = 0; setting < table.size(); ++setting) {
            const Settings& values = (pick >> (16 + setting)) & 1 ? kFirstSettings : kOtherSettings;
            if (!ofStyle) {
                paragraph.SetAttribute(table[setting].attributeClass, values[setting]);
            } else if (setting == pick / 500 % 24) {
                // A quarter of the styled paragraphs set the one setting of this number.
                paragraph.SetAttribute(table[setting].attributeClass, values[setting]);
            } else {
                story.ResetParagraphs(table[setting].attributeClass, index, 1);
            }
        }
    }
}

vellix::StoryData RepeatedSampleStory(std::size_t count) {
    vellix::StoryData story = vellix::SampleStory();
    const vellix::StoryContents sample = std::move(story.contents);
    story.contents = vellix::StoryContents();
    for (std::size_t index = 0; index < sample.CountStyles(); ++index) {
        const auto row = static_cast<vellix::KeepColumns::Row>(index);
        vellix::SetOwnValues(story.contents.StyleColumns(), story.contents.AddStyle(sample.StyleName(row)),
                             vellix::OwnValues(sample.StyleColumns(), row));
    }
    story.contents.Reserve(count,
                           count * (sample.TextBytes() / std::max<std::size_t>(1, sample.CountParagraphs()) + 1));
    for (std::size_t index = 0; index < count; ++index) {
        const auto row = static_cast<vellix::KeepColumns::Row>(index % sample.CountParagraphs());
        vellix::SetOwnValues(story.contents.ParagraphColumns(), story.contents.AddParagraph(sample.Text(row), false),
                             vellix::OwnValues(sample.ParagraphColumns(), row));
    }
    return story;
}

namespace {
// The loops go over a fixed number of elements at a time, which the compiler turns into wide
// loads and stores at the project's optimisation level; what is left past the last full
// block goes as the block that ends with the last element, so `step` must not mind seeing an
// element twice.
constexpr std::size_t kBlock = 256;

template <typename Element, typename Step>
void ForEachInBlocks(Element* elements, std::size_t count, Step&& step) {
    // Below one block, count - kBlock would wrap round as an unsigned number, so short columns go
    // element by element.
    if (count < kBlock) {
        for (std::size_t at = 0; at < count; ++at) step(elements[at]);
        return;
    }
    // For 600 elements the blocks start at 0, 256 and 344 (the lesser of 512 and 600 - 256), so
    // 344 to 511 are visited twice.
    for (std::size_t at = 0; at < count; at += kBlock) {
        Element* block = elements + std::min(at, count - kBlock);
        for (std::size_t inBlock = 0; inBlock < kBlock; ++inBlock) step(block[inBlock]);
    }
}
}  // namespace

std::array<bool, vellix::kKeepSettingCount> ReadColumnsOnce(const vellix::Story& story) {
    const vellix::KeepColumns& columns = story.ParagraphColumns();
    std::uint8_t setEverywhere = 0xFF;
    const std::span<const std::uint8_t> masks = columns.SetMasks();
    ForEachInBlocks(masks.data(), masks.size(), [&](std::uint8_t mask) { setEverywhere &= mask; });
    std::array<bool, vellix::kKeepSettingCount> differs{};
    for (std::size_t place = 0; place < vellix::KeepColumns::kSettings; ++place) {
        const std::span<const std::int16_t> values = columns.Values(place);
        if (values.empty()) continue;
        const std::int16_t first = values[0];
        std::uint16_t different = 0;
        // XOR with the first value is zero only for an equal one, and OR gathers any stray bits
        // without a branch.
        ForEachInBlocks(values.data(), values.size(),
                        [&](std::int16_t value) { different |= static_cast<std::uint16_t>(value ^ first); });
        // A bit survives in setEverywhere only if each mask has it: masks 0x3F and 0x3B leave bit
        // 2 clear, so place 2 counts as differing even when its values agree.
        differs[place] = different != 0 || !(setEverywhere & (1u << place));
    }
    return differs;
}

std::array<bool, vellix::kKeepSettingCount> ReadStyledColumnsOnce(const vellix::Story& story) {
    std::array<bool, vellix::kKeepSettingCount> differs = ReadColumnsOnce(story);
    const std::span<const vellix::KeepColumns::StyleCode> styles = story.ParagraphColumns().Styles();
    vellix::KeepColumns::StyleCode different = 0;
    if (!styles.empty()) {
        const vellix::KeepColumns::StyleCode first = styles[0];
        ForEachInBlocks(styles.data(), styles.size(),
                        [&](vellix::KeepColumns::StyleCode style) { different |= style ^ first; });
    }
    // Styles have no entry of their own, so a difference goes into entry 0, which can then be true
    // though the first setting agrees.
    differs[0] = differs[0] || different != 0;
    return differs;
}

void WriteColumnOnce(ColumnBytes& column, std::int16_t value, std::uint8_t setBit) {
    ForEachInBlocks(column.values.data(), column.values.size(), [&](std::int16_t& place) { place = value; });
    ForEachInBlocks(column.masks.data(), column.masks.size(), [&](std::uint8_t& mask) { mask |= setBit; });
}

}  // namespace keepbench
