/*
 * Writes views, stories, paragraphs and styles as JSON with the keys of each object sorted. Views
 * are small and go through the JSON library; the rest is appended as text, so the code itself
 * keeps the key order, the commas and the quoting. ParagraphWriter first builds tables of style
 * names, style values and lists of own keys, then writes each paragraph by looking them up.
 * StoryJson is WriteStoryJson with its pieces joined, and the functions for parts of a story share
 * the same helpers, so that a part reads as it does in the whole.
 */
#include "session/StateJson.h"

#include <algorithm>
#include <array>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>

#include "platform/Interrupts.h"
#include "session/ControlNames.h"
#include "session/StoryBinding.h"
#include "stories/JsonText.h"
#include "stories/KeepValuesJson.h"
#include "text/KeepAttributes.h"

namespace vellix {
namespace {

using Json = nlohmann::json;

// An object of the keep settings and the other members, each written as JSON text, with
// its keys in order as a JSON object of the console writes them.
void AppendSortedObject(std::string& out, const KeepValues& values,
                        std::vector<std::pair<std::string_view, std::string>> members) {
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        members.emplace_back(info.key, KeepValueJson(info, values[static_cast<std::size_t>(info.setting)]));
    }
    // The settings join the caller's members before the sort, so a caller may pass its own in
    // whatever order. The library's objects keep their keys sorted too, and this text has to match
    // them.
    std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out += '{';
    for (const auto& [key, value] : members) {
        // The last character is '{' only before the first member, as no JSON value ends in one;
        // that saves a flag for the comma.
        if (out.back() != '{') out += ',';
        out += '"';
        // Keys are written without escaping, so they must hold no quotes, backslashes or control
        // characters.
        out += key;
        out += "\":";
        out += value;
    }
    out += '}';
}

// The keys of the settings that are set, as a JSON list.
std::string OwnKeysJson(const KeepValues& own) {
    // The keys follow the order of the settings' table and are not sorted. A size above 1 means
    // that a key already follows the bracket.
    std::string keys = "[";
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        if (!own[static_cast<std::size_t>(info.setting)]) continue;
        if (keys.size() > 1) keys += ',';
        AppendJsonString(keys, info.key);
    }
    return keys + "]";
}

}  // namespace

std::string ViewJson(const std::string& viewName, LocaleCode locale, const std::vector<WidgetState>& widgets) {
    Json controls = Json::array();
    for (const WidgetState& widget : widgets) {
        const ControlName* name = NameOfControl(widget.widgetID);
        // A control without an entry among the names is left out of the list altogether.
        if (!name) continue;
        Json control = {
            {"id", std::string(name->idName)}, {"name", std::string(name->shortName)}, {"enabled", widget.enabled}};
        // A widget with a state is written by that state even if it is a drop-down; what is left
        // after both tests is written by its text.
        if (widget.state) {
            control["state"] = *widget.state;
        } else if (widget.kind == WidgetState::Kind::kDropDown) {
            // Entries count from 0 in the widget and from 1 in the JSON: selected 0 is written as
            // 1, and a negative one, for no selection, as null.
            control["selected"] = widget.selected >= 0 ? Json(widget.selected + 1) : Json(nullptr);
            const std::string* shown = widget.ShownEntry();
            control["text"] = shown ? Json(*shown) : Json(nullptr);
            control["entries"] = widget.entries;
        } else {
            control["text"] = WithoutMnemonic(widget.text);
        }
        controls.push_back(std::move(control));
    }
    return Json{{"view", viewName}, {"locale", locale}, {"controls", std::move(controls)}}.dump() + "\n";
}

namespace {

// A paragraph's members in the order of their keys, as a JSON object of the console is
// written; the settings by their place in the story's columns.
struct ParagraphMember {
    enum class Kind { kIndex, kText, kStyle, kOwn, kSetting } kind;
    std::string_view key;
    const KeepSettingInfo* setting = nullptr;
    // Both the index of the setting's column and the number of its bit in a set-mask.
    std::size_t place = 0;
    std::string quotedKey = {};  // "key":
};

void AppendKey(std::string& text, std::string_view key) {
    text += '"';
    text += key;
    text += "\":";
}

// Works out once what is the same for every paragraph: the sorted order of the members and their
// keys, already quoted.
std::vector<ParagraphMember> ParagraphMembers() {
    using Kind = ParagraphMember::Kind;
    std::vector<ParagraphMember> members = {
        {Kind::kIndex, "index"}, {Kind::kText, "text"}, {Kind::kStyle, "style"}, {Kind::kOwn, "own"}};
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        const KeepAttribute* attribute = FindKeepAttribute(info.attributeClass);
        // The place is the attribute's distance from the start of KeepAttributes, so each setting
        // of the table must have its attribute there; info.setting is a different numbering and
        // would pick the wrong column.
        members.push_back(
            {Kind::kSetting, info.key, &info, static_cast<std::size_t>(attribute - KeepAttributes().data())});
    }
    std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    for (ParagraphMember& member : members) AppendKey(member.quotedKey, member.key);
    return members;
}

// The first `bytes` bytes of the text, less the start of a character they would cut.
std::string_view CutText(std::string_view text, std::size_t bytes) {
    // Past this test text[bytes] can be read. With "aé", 3 bytes long, and a limit of 2, text[2]
    // is the second byte of "é", so the limit steps back to 1 and "a" is left.
    if (text.size() <= bytes) return text;
    // Back to the start of a character: a continuation byte is 10xxxxxx.
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    return text.substr(0, bytes);
}

// Writes paragraphs straight from the story's columns: a paragraph's value in effect is its
// own where it sets the setting, else its style's, found once for every style.
class ParagraphWriter {
public:
    // Builds every table up front, so that Append has only lookups to do. The writer refers to the
    // story's columns and copies none of them, so the story must outlive it and stay unchanged
    // while it writes.
    explicit ParagraphWriter(Story& story)
        : fStory(story), fColumns(story.ParagraphColumns()), fMasks(fColumns.SetMasks()), fStyles(fColumns.Styles()) {
        for (std::size_t place = 0; place < KeepColumns::kSettings; ++place) {
            fStyleValues[place] = story.StyleValues(KeepAttributes()[place].attributeClass);
        }
        for (std::int32_t style = 0; style < story.CountStyles(); ++style) {
            // Style codes are style indexes plus 1, with 0 for no style. As the names start with
            // one empty entry, style 0 lands at code 1, and Append can index by the code.
            AppendJsonString(fStyleNames.emplace_back(), story.GetStyle(style)->GetName());
        }
        // The list of what a paragraph sets itself, for every set-mask.
        for (std::size_t mask = 0; mask < fOwnLists.size(); ++mask) {
            // Bits go by the attribute's place, values by the setting's number, hence the
            // conversion. Mask 5 has bits 0 and 2, so its list names the two settings at those
            // places; the 1 stored only marks them as set.
            KeepValues own;
            for (const KeepSettingInfo& info : KeepSettingTable()) {
                const auto place =
                    static_cast<std::size_t>(FindKeepAttribute(info.attributeClass) - KeepAttributes().data());
                if (mask & (1u << place)) own[static_cast<std::size_t>(info.setting)] = 1;
            }
            fOwnLists[mask] = OwnKeysJson(own);
        }
    }

    // A text longer than `textBytes` is cut at a character and ends in "…".
    void Append(std::string& text, KeepColumns::Row row, std::size_t textBytes) const {
        // Made at the first call and shared by all writers, since it depends on the settings'
        // tables and not on a story.
        static const std::vector<ParagraphMember> members = ParagraphMembers();
        const KeepColumns::StyleCode style = fStyles[row];
        // The first member written puts the opening brace where later ones put a comma. The index
        // is never skipped, so the brace is sure to be there.
        char separator = '{';
        for (const ParagraphMember& member : members) {
            using Kind = ParagraphMember::Kind;
            // A paragraph without a style has neither "style" nor "own" in its object, but its
            // settings are still written.
            if ((member.kind == Kind::kStyle || member.kind == Kind::kOwn) && style == 0) continue;
            text += separator;
            separator = ',';
            // Settings leave before the key is written, because AppendSetting may append a text
            // that already contains it.
            if (member.kind == Kind::kSetting) {
                AppendSetting(text, member, row, style);
                continue;
            }
            text += member.quotedKey;
            switch (member.kind) {
                case Kind::kIndex:
                    AppendJsonNumber(text, static_cast<std::int32_t>(row) + 1);
                    break;
                case Kind::kText: {
                    const std::string_view whole = fStory.Contents().Text(row);
                    if (whole.size() <= textBytes) {
                        AppendJsonString(text, whole);
                    } else {
                        // The "…" comes on top of the limit, so a cut text can be longer than
                        // textBytes.
                        AppendJsonString(text, std::string(CutText(whole, textBytes)) + "\u2026");
                    }
                    break;
                }
                case Kind::kStyle:
                    // Quoted and escaped when the table was built; quoting it here would do so
                    // twice.
                    text += fStyleNames[style];
                    break;
                case Kind::kOwn:
                    // Bits above those of the settings are dropped, which keeps the index within
                    // the table.
                    text += fOwnLists[fMasks[row] & ((1u << KeepColumns::kSettings) - 1)];
                    break;
                case Kind::kSetting:
                    break;
            }
        }
        text += '}';
    }

private:
    void AppendSetting(std::string& text, const ParagraphMember& member, KeepColumns::Row row,
                       KeepColumns::StyleCode style) const {
        const bool own = (fMasks[row] & (1u << member.place)) != 0;
        // The style's value is looked up by code, and code 0 serves the paragraphs without a
        // style, so no separate case is needed.
        const std::int16_t value = own ? fColumns.Values(member.place)[row] : fStyleValues[member.place][style];
        // A ready-made text holds the key and the value together. An empty one means there is none
        // for this value, and both are written here.
        if (const std::string_view made = MadeKeepMemberJson(*member.setting, value); !made.empty()) {
            text += made;
            return;
        }
        text += member.quotedKey;
        AppendKeepValueJson(text, *member.setting, value);
    }

    Story& fStory;
    const KeepColumns& fColumns;
    std::span<const std::uint8_t> fMasks;
    std::span<const KeepColumns::StyleCode> fStyles;
    std::array<std::vector<std::int16_t>, KeepColumns::kSettings> fStyleValues;
    std::vector<std::string> fStyleNames = std::vector<std::string>(1);
    std::array<std::string, 1u << KeepColumns::kSettings> fOwnLists;
};

void AppendParagraphs(Story& story, TextPieces& pieces) {
    // One writer serves the whole story, so its tables are built once however many paragraphs
    // follow.
    const ParagraphWriter writer(story);
    std::string& text = pieces.Text();
    for (KeepColumns::Row row = 0; row < story.ParagraphColumns().CountRows(); ++row) {
        // Asked at row 0 and then at each 4096th row, which lets a long story be interrupted
        // without the cost of asking at every paragraph.
        if (row % 4096 == 0) CheckInterrupt();
        if (row > 0) text += ',';
        writer.Append(text, row, std::numeric_limits<std::size_t>::max());
        // Called once the paragraph's object is complete; the comma belongs to the next paragraph,
        // so nothing trails after the last.
        pieces.ItemDone();
    }
}

void AppendStyle(std::string& text, Story& story, std::int32_t index) {
    const ParagraphStyle& style = *story.GetStyle(index);
    std::string quoted;
    AppendJsonString(quoted, style.GetName());
    std::vector<std::pair<std::string_view, std::string>> members = {{"name", std::move(quoted)}};
    // A negative base means that the style is based on none, and "basedOn" is then left out, not
    // written as null.
    if (const std::int32_t base = story.GetStyleBase(index); base >= 0) {
        std::string name;
        AppendJsonString(name, story.GetStyle(base)->GetName());
        members.emplace_back("basedOn", std::move(name));
    }
    AppendSortedObject(text, ValuesOf(style), std::move(members));
}

// {"items":[1,2,3],"kind":"paragraphs"}, with the items in the order selected.
void AppendSelection(Document& document, std::string& text) {
    text += "{\"items\":[";
    // Stays so, with an empty list, when neither paragraphs nor a style are selected.
    const char* kind = "nothing";
    if (document.GetSelectionKind() == ITextSelection::Kind::kParagraphs) {
        kind = "paragraphs";
        bool first = true;
        for (const ParagraphRange& range : document.GetSelectedRanges()) {
            // Runs are written out as single numbers counted from 1: a run of 3 from index 4 gives
            // 5,6,7.
            for (std::int32_t index = range.first; index < range.first + range.count; ++index) {
                if (!first) text += ',';
                first = false;
                AppendJsonNumber(text, index + 1);
            }
        }
    } else if (document.GetSelectionKind() == ITextSelection::Kind::kStyle) {
        kind = "style";
        AppendJsonString(text, document.GetStory().GetStyle(document.GetSelectedStyle())->GetName());
    }
    text += "],\"kind\":\"";
    text += kind;
    text += "\"}";
}

}  // namespace

void WriteStoryJson(Document& document, const TextPieces::Take& take) {
    Story& story = document.GetStory();
    TextPieces pieces(take);
    std::string& text = pieces.Text();
    // The members are written by hand in the order of their keys: locked, paragraphs, selection,
    // story, styles. A new one has to go in at its sorted place.
    text += "{\"locked\":";
    text += story.IsLocked() ? "true" : "false";
    text += ",\"paragraphs\":[";
    AppendParagraphs(story, pieces);
    text += "],\"selection\":";
    AppendSelection(document, text);
    text += ",\"story\":";
    AppendJsonString(text, document.GetName());
    text += ",\"styles\":[";
    for (std::int32_t i = 0; i < story.CountStyles(); ++i) {
        if (i > 0) text += ',';
        AppendStyle(text, story, i);
        pieces.ItemDone();
    }
    text += "]}\n";
    // The text written since the last finished item, at the least the closing brackets, still has
    // to go to `take`.
    pieces.Flush();
}

void AppendParagraphsJson(std::string& out, Story& story, std::int32_t first, std::int32_t count,
                          std::size_t textBytes) {
    // The tables cover all styles and are built anew at each call, so neighbouring paragraphs are
    // cheaper in one call than in many. The caller keeps the range within the story; a count of 0
    // appends nothing.
    const ParagraphWriter writer(story);
    for (std::int32_t index = first; index < first + count; ++index) {
        if (index > first) out += ',';
        writer.Append(out, static_cast<KeepColumns::Row>(index), textBytes);
    }
}

void AppendStylesJson(std::string& out, Story& story) {
    out += '[';
    for (std::int32_t index = 0; index < story.CountStyles(); ++index) {
        if (index > 0) out += ',';
        AppendStyle(out, story, index);
    }
    out += ']';
}

std::string StoryJson(Document& document) {
    std::string json;
    // Each piece is copied as it comes, so nothing depends on how long it stays valid.
    WriteStoryJson(document, [&](std::string_view piece) { json += piece; });
    return json;
}

}  // namespace vellix
