// Writing a story file: the story formatted as its readers read it, and saved through the
// atomic file writer, so that an interrupted save leaves the old file whole.
#include <nlohmann/json.hpp>

#include "io/FileReplacement.h"
#include "stories/JsonText.h"
#include "stories/KeepValuesJson.h"
#include "stories/StoryFile.h"

namespace vellix {

namespace {
using Json = nlohmann::json;
}  // namespace

// Written a paragraph at a time, with the layout of a two-space indented dump, so that a
// long story never stands as one tree in memory.
std::string FormatStory(const StoryData& story) {
    nlohmann::ordered_json head = nlohmann::ordered_json::object();
    if (!story.name.empty()) head["name"] = story.name;
    head["locked"] = story.locked;
    if (story.geometry) {
        head["geometry"] = {{"frames", story.geometry->frameColumns},
                            {"linesPerColumn", story.geometry->linesPerColumn},
                            {"charactersPerLine", story.geometry->charactersPerLine}};
    }
    // Room for the whole text first: a setting's member is at most 25 bytes.
    std::size_t room = 256;
    for (const StyleData& style : story.styles) {
        room += style.name.size() + 16 + 25 * kKeepSettingCount + (style.basedOn ? style.basedOn->size() + 16 : 0);
    }
    for (const ParagraphData& paragraph : story.paragraphs) {
        room +=
            paragraph.text.size() + 16 + 25 * kKeepSettingCount + (paragraph.style ? paragraph.style->size() + 16 : 0);
    }
    std::string text;
    text.reserve(room);
    text += "{\n";
    for (const auto& [key, value] : head.items()) {
        text += "  " + Json(key).dump() + ": " + value.dump() + ",\n";
    }
    // Each item on a line of its own: its name or text, the style it follows or is based on,
    // then its settings (of a paragraph, only what it sets itself).
    auto list = [&](const char* key, const auto& items, const char* firstKey, auto&& firstValue, const char* styleKey,
                    auto&& styleOf, bool isStyle) {
        text += std::string("  \"") + key + "\": [";
        bool first = true;
        for (const auto& item : items) {
            text += first ? "\n    {\"" : ",\n    {\"";
            first = false;
            text += firstKey;
            text += "\":";
            AppendJsonString(text, firstValue(item));
            if (const std::optional<std::string>& style = styleOf(item)) {
                text += ",\"";
                text += styleKey;
                text += "\":";
                AppendJsonString(text, *style);
            }
            AppendKeepValues(text, item.keep, isStyle);
            text += "}";
        }
        text += first ? "]" : "\n  ]";
        text += isStyle ? ",\n" : "\n";
    };
    list(
        "styles", story.styles, "name", [](const StyleData& style) -> const std::string& { return style.name; },
        "basedOn", [](const StyleData& style) -> const std::optional<std::string>& { return style.basedOn; }, true);
    list(
        "paragraphs", story.paragraphs, "text",
        [](const ParagraphData& paragraph) -> const std::string& { return paragraph.text; }, "style",
        [](const ParagraphData& paragraph) -> const std::optional<std::string>& { return paragraph.style; }, false);
    text += "}\n";
    return text;
}

std::vector<std::filesystem::path> WriteStoryFile(const std::filesystem::path& file, const StoryData& story) {
    try {
        return ReplaceFileContents(file, FormatStory(story)).removedLeftovers;
    } catch (const FileError& error) {
        throw StoryError(error.what());
    }
}

}  // namespace vellix
