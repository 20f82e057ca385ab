// Writing a story file: the story formatted as its readers read it, every key named, placed
// and left out as the story schema (StorySchema.h) has it, and saved through the atomic file
// writer, so that an interrupted save leaves the old file whole.
#include <array>
#include <functional>
#include <type_traits>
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
    std::size_t column;  // of a setting, in the story's KeepColumns
    std::string first;   // the quoted key and the colon, as the object's first member
    std::string next;    // the same after another member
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
            const std::size_t column = row.slot == StorySlot::kSetting ? ColumnOf(row.setting) : 0;
            object.keys.push_back(WrittenKey{&row, column, member, std::string(layout.between) + member});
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

// Where the written text goes: a piece at a time to `write` once it holds kPiece bytes, so
// that a long story never stands whole in memory.
class StoryText {
public:
    explicit StoryText(const std::function<void(std::string_view)>& write) : fWrite(write) {
        fText.reserve(2 * kPiece);
    }
    std::string& Text() { return fText; }
    // After a whole item, never inside one.
    void Pass() {
        if (fText.size() >= kPiece) Flush();
    }
    void Flush() {
        fWrite(fText);
        fText.clear();
    }

private:
    static constexpr std::size_t kPiece = 1 << 20;

    const std::function<void(std::string_view)>& fWrite;
    std::string fText;
};

// A paragraph or a style of the story's contents.
struct Item {
    const StoryContents& contents;
    bool isStyle;
    KeepColumns::Row row;
};

template <typename Object>
void AppendObject(std::string& text, StoryContext context, const Object& object);

// Each list item on a line of its own, so that a file shows a paragraph a line.
void AppendList(StoryText& out, StoryContext context, const StoryContents& contents, bool ofStyles) {
    const std::size_t count = ofStyles ? contents.CountStyles() : contents.CountParagraphs();
    out.Text() += '[';
    for (KeepColumns::Row row = 0; row < count; ++row) {
        out.Text() += row == 0 ? "\n    " : ",\n    ";
        AppendObject(out.Text(), context, Item{contents, ofStyles, row});
        out.Pass();
    }
    out.Text() += count == 0 ? "]" : "\n  ]";
}

// The value that `row` names in the object, appended; or false, with nothing appended, where
// the object holds none. A slot of another context is no member of the object. The lists are
// written by AppendStory.
bool AppendValue(std::string& text, const WrittenKey& key, const StoryHead& head) {
    const StoryKey& row = *key.row;
    switch (row.slot) {
        case StorySlot::kStoryName:
            if (head.name.empty()) return false;
            AppendJsonString(text, head.name);
            return true;
        case StorySlot::kLocked:
            AppendBoolean(text, head.locked);
            return true;
        case StorySlot::kGeometry:
            if (!head.geometry) return false;
            AppendObject(text, row.inner, *head.geometry);
            return true;
        default:
            return false;
    }
}

bool AppendValue(std::string& text, const WrittenKey& key, const GeometryData& geometry) {
    switch (key.row->slot) {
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
bool AppendValue(std::string& text, const WrittenKey& key, const Item& item) {
    const StoryKey& row = *key.row;
    const KeepColumns& columns = item.isStyle ? item.contents.StyleColumns() : item.contents.ParagraphColumns();
    switch (row.slot) {
        case StorySlot::kParagraphText:
            AppendJsonString(text, item.contents.Text(item.row));
            return true;
        case StorySlot::kStyleName:
            AppendJsonString(text, item.contents.StyleName(item.row));
            return true;
        case StorySlot::kParagraphStyle:
        case StorySlot::kStyleBase: {
            const KeepColumns::StyleCode style = columns.GetStyle(item.row);
            if (style == 0) return false;
            AppendJsonString(text, item.contents.StyleName(style - 1));
            return true;
        }
        case StorySlot::kSetting: {
            const std::optional<std::int16_t> value = columns.Get(key.column, item.row);
            if (!value) return false;
            AppendKeepValueJson(text, InfoOf(row.setting), *value);
            return true;
        }
        default:
            return false;
    }
}

// Writes one member of an object: the text before its value and the value, or nothing where
// the object holds no value for the key. A key the object holds no value for is written as
// null where null may stand for it (a style's unset setting), and left out otherwise (a
// paragraph's, its style's to give). Answers whether the member was written.
// A paragraph's or a style's setting as a member made once, where it is set to a value of
// those made; empty otherwise.
std::string_view MadeSetting(const WrittenKey& key, const Item& item) {
    if (key.row->slot != StorySlot::kSetting) return {};
    const KeepColumns& columns = item.isStyle ? item.contents.StyleColumns() : item.contents.ParagraphColumns();
    const std::optional<std::int16_t> value = columns.Get(key.column, item.row);
    return value ? MadeKeepMemberJson(InfoOf(key.row->setting), *value) : std::string_view();
}

template <typename Object>
bool AppendMember(std::string& text, const WrittenKey& key, bool first, const Object& object) {
    if constexpr (std::is_same_v<Object, Item>) {
        if (const std::string_view made = MadeSetting(key, object); !made.empty()) {
            if (!first) text += kItemLayout.between;
            text += made;
            return true;
        }
    }
    const std::size_t before = text.size();
    text += first ? key.first : key.next;
    if (AppendValue(text, key, object)) return true;
    if (key.row->mayBeNull) {
        text += "null";
        return true;
    }
    text.resize(before);
    return false;
}

template <typename Object>
void AppendObject(std::string& text, StoryContext context, const Object& object) {
    const WrittenObject& written = WrittenObjectOf(context);
    text += written.open;
    bool first = true;
    for (const WrittenKey& key : written.keys) {
        if (AppendMember(text, key, first, object)) first = false;
    }
    text += written.close;
}

// The story object, whose lists of paragraphs and styles are written a piece at a time.
void AppendStory(StoryText& out, const StoryHead& head, const StoryContents& contents) {
    const WrittenObject& written = WrittenObjectOf(StoryContext::kStory);
    out.Text() += written.open;
    bool first = true;
    for (const WrittenKey& key : written.keys) {
        const bool ofStyles = key.row->slot == StorySlot::kStyles;
        if (!ofStyles && key.row->slot != StorySlot::kParagraphs) {
            if (AppendMember(out.Text(), key, first, head)) first = false;
            continue;
        }
        out.Text() += first ? key.first : key.next;
        first = false;
        AppendList(out, key.row->inner, contents, ofStyles);
    }
    out.Text() += written.close;
    out.Flush();
}

}  // namespace

void WriteStory(const StoryHead& head, const StoryContents& contents,
                const std::function<void(std::string_view)>& write) {
    StoryText out(write);
    AppendStory(out, head, contents);
}

std::string FormatStory(const StoryHead& head, const StoryContents& contents) {
    std::string text;
    WriteStory(head, contents, [&](std::string_view piece) { text += piece; });
    return text;
}

std::string FormatStory(const StoryData& story) { return FormatStory(story, story.contents); }

Replacement SaveStoryFile(const FilePath& file, const StoryHead& head, const StoryContents& contents,
                          const SaveRules& rules) {
    try {
        return SaveFileContents(
            file, [&](const std::function<void(std::string_view)>& write) { WriteStory(head, contents, write); },
            rules);
    } catch (const FileError& error) {
        throw StoryError(error.what());
    }
}

std::vector<FilePath> WriteStoryFile(const FilePath& file, const StoryHead& head, const StoryContents& contents) {
    return SaveStoryFile(file, head, contents, {}).removedLeftovers;
}

std::vector<FilePath> WriteStoryFile(const FilePath& file, const StoryData& story) {
    return WriteStoryFile(file, story, story.contents);
}

}  // namespace vellix
