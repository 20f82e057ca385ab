// Writing a story file: the story formatted as its readers read it, every key named, placed
// and left out as the story schema (StorySchema.h) has it, and saved through the atomic file
// writer, so that an interrupted save leaves the old file whole.
#include <array>
#include <vector>

#include "io/FileReplacement.h"
#include "stories/JsonText.h"
#include "stories/KeepValuesJson.h"
#include "stories/StoryFile.h"
#include "stories/StorySchema.h"

namespace vellix {

namespace {

// Where an object's braces, members and colons go: the story's own members a line each, with
// the layout of a two-space indented dump; the objects within it each on one line, as a dump
// without indent writes them.
struct Layout {
    std::string_view open;
    std::string_view between;
    std::string_view colon;
    std::string_view close;
};
constexpr Layout kStoryLayout{"{\n  ", ",\n  ", ": ", "\n}\n"};
constexpr Layout kItemLayout{"{", ",", ":", "}"};

// A key as its object writes it, with the text that comes before its value.
struct WrittenKey {
    const StoryKey* row;
    std::string first;  // the quoted key and the colon, as the object's first member
    std::string next;   // the same after another member
};

// How the objects of a context are written, made once from the schema: the keys in the
// schema's order, but the lists of objects after every other key, so that a story's short
// members stand at the top of its file, above its long lists.
struct WrittenObject {
    std::string_view open;
    std::string_view close;
    std::vector<WrittenKey> keys;
};

WrittenObject MakeWrittenObject(StoryContext context) {
    const Layout& layout = context == StoryContext::kStory ? kStoryLayout : kItemLayout;
    WrittenObject object{layout.open, layout.close, {}};
    for (const bool lists : {false, true}) {
        for (const StoryKey& row : StoryKeys(context).Keys()) {
            if ((row.kind == StoryValueKind::kObjectList) != lists) continue;
            const std::string member = "\"" + std::string(row.key) + "\"" + std::string(layout.colon);
            object.keys.push_back(WrittenKey{&row, member, std::string(layout.between) + member});
        }
    }
    return object;
}

const WrittenObject& WrittenObjectOf(StoryContext context) {
    static const std::array<WrittenObject, 4> objects = {
        MakeWrittenObject(StoryContext::kStory), MakeWrittenObject(StoryContext::kGeometry),
        MakeWrittenObject(StoryContext::kParagraph), MakeWrittenObject(StoryContext::kStyle)};
    return objects[static_cast<std::size_t>(context)];
}

void AppendBoolean(std::string& text, bool value) { text += value ? "true" : "false"; }

bool AppendOptionalText(std::string& text, const std::optional<std::string>& value) {
    if (!value) return false;
    AppendJsonString(text, *value);
    return true;
}

bool AppendSetting(std::string& text, const StoryKey& row, const KeepValues& values) {
    const std::optional<std::int32_t>& value = values[static_cast<std::size_t>(row.setting)];
    if (!value) return false;
    AppendKeepValueJson(text, InfoOf(row.setting), *value);
    return true;
}

template <typename Object>
void AppendObject(std::string& text, StoryContext context, const Object& object);

// Each list item on a line of its own, so that a long story never stands as one tree in
// memory and a file shows a paragraph a line.
template <typename Item>
void AppendList(std::string& text, StoryContext context, const std::vector<Item>& items) {
    text += '[';
    for (const Item& item : items) {
        text += &item == items.data() ? "\n    " : ",\n    ";
        AppendObject(text, context, item);
    }
    text += items.empty() ? "]" : "\n  ]";
}

// The value that `row` names in the object, appended; or false, with nothing appended, where
// the object holds none. A slot of another context is no member of the object.
bool AppendValue(std::string& text, const StoryKey& row, const StoryData& story) {
    switch (row.slot) {
        case StorySlot::kStoryName:
            if (story.name.empty()) return false;
            AppendJsonString(text, story.name);
            return true;
        case StorySlot::kLocked:
            AppendBoolean(text, story.locked);
            return true;
        case StorySlot::kGeometry:
            if (!story.geometry) return false;
            AppendObject(text, row.inner, *story.geometry);
            return true;
        case StorySlot::kStyles:
            AppendList(text, row.inner, story.styles);
            return true;
        case StorySlot::kParagraphs:
            AppendList(text, row.inner, story.paragraphs);
            return true;
        default:
            return false;
    }
}

bool AppendValue(std::string& text, const StoryKey& row, const GeometryData& geometry) {
    switch (row.slot) {
        case StorySlot::kFrames:
            text += '[';
            for (std::size_t frame = 0; frame < geometry.frameColumns.size(); ++frame) {
                if (frame != 0) text += ',';
                AppendJsonNumber(text, geometry.frameColumns[frame]);
            }
            text += ']';
            return true;
        case StorySlot::kLinesPerColumn:
            AppendJsonNumber(text, geometry.linesPerColumn);
            return true;
        case StorySlot::kCharactersPerLine:
            AppendJsonNumber(text, geometry.charactersPerLine);
            return true;
        default:
            return false;
    }
}

// A paragraph's or a style's: its text or its name, the style it follows or is based on,
// and its settings.
bool AppendItemValue(std::string& text, const StoryKey& row, const std::string& own,
                     const std::optional<std::string>& style, const KeepValues& settings) {
    switch (row.slot) {
        case StorySlot::kParagraphText:
        case StorySlot::kStyleName:
            AppendJsonString(text, own);
            return true;
        case StorySlot::kParagraphStyle:
        case StorySlot::kStyleBase:
            return AppendOptionalText(text, style);
        case StorySlot::kSetting:
            return AppendSetting(text, row, settings);
        default:
            return false;
    }
}

bool AppendValue(std::string& text, const StoryKey& row, const ParagraphData& paragraph) {
    return AppendItemValue(text, row, paragraph.text, paragraph.style, paragraph.keep);
}

bool AppendValue(std::string& text, const StoryKey& row, const StyleData& style) {
    return AppendItemValue(text, row, style.name, style.basedOn, style.keep);
}

// A key the object holds no value for is written as null where null may stand for it (a
// style's unset setting), and left out otherwise (a paragraph's, its style's to give).
template <typename Object>
void AppendObject(std::string& text, StoryContext context, const Object& object) {
    const WrittenObject& written = WrittenObjectOf(context);
    text += written.open;
    bool first = true;
    for (const WrittenKey& key : written.keys) {
        const std::size_t before = text.size();
        text += first ? key.first : key.next;
        if (AppendValue(text, *key.row, object)) {
            first = false;
        } else if (key.row->mayBeNull) {
            text += "null";
            first = false;
        } else {
            text.resize(before);
        }
    }
    text += written.close;
}

}  // namespace

std::string FormatStory(const StoryData& story) {
    // Room for the whole text first: a setting's member is at most 25 bytes.
    const auto itemRoom = [](const std::string& own, const std::optional<std::string>& style) {
        return own.size() + 16 + 25 * kKeepSettingCount + (style ? style->size() + 16 : 0);
    };
    std::size_t room = 256;
    for (const StyleData& style : story.styles) room += itemRoom(style.name, style.basedOn);
    for (const ParagraphData& paragraph : story.paragraphs) room += itemRoom(paragraph.text, paragraph.style);
    std::string text;
    text.reserve(room);
    AppendObject(text, StoryContext::kStory, story);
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
