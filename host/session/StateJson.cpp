#include "session/StateJson.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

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
    std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out += '{';
    for (const auto& [key, value] : members) {
        if (out.back() != '{') out += ',';
        out += '"';
        out += key;
        out += "\":";
        out += value;
    }
    out += '}';
}

// The keys of the settings that are set, as a JSON list.
std::string OwnKeysJson(const KeepValues& own) {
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
        if (!name) continue;
        Json control = {
            {"id", std::string(name->idName)}, {"name", std::string(name->shortName)}, {"enabled", widget.enabled}};
        if (widget.state) {
            control["state"] = *widget.state;
        } else if (widget.kind == WidgetState::Kind::kDropDown) {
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
    std::size_t place = 0;
};

std::vector<ParagraphMember> ParagraphMembers() {
    using Kind = ParagraphMember::Kind;
    std::vector<ParagraphMember> members = {
        {Kind::kIndex, "index"}, {Kind::kText, "text"}, {Kind::kStyle, "style"}, {Kind::kOwn, "own"}};
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        const KeepAttribute* attribute = FindKeepAttribute(info.attributeClass);
        members.push_back(
            {Kind::kSetting, info.key, &info, static_cast<std::size_t>(attribute - KeepAttributes().data())});
    }
    std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    return members;
}

void AppendKey(std::string& text, std::string_view key) {
    text += '"';
    text += key;
    text += "\":";
}

// The paragraphs, straight from the story's columns: a paragraph's value in effect is its
// own where it sets the setting, else its style's, found once for every style.
void AppendParagraphs(Story& story, TextPieces& pieces) {
    static const std::vector<ParagraphMember> members = ParagraphMembers();
    const KeepColumns& columns = story.ParagraphColumns();
    const auto masks = columns.SetMasks();
    const auto styles = columns.Styles();
    std::array<std::vector<std::int16_t>, KeepColumns::kSettings> styleValues;
    for (std::size_t place = 0; place < KeepColumns::kSettings; ++place) {
        styleValues[place] = story.StyleValues(KeepAttributes()[place].attributeClass);
    }
    std::vector<std::string> styleNames(1);
    for (std::int32_t style = 0; style < story.CountStyles(); ++style) {
        AppendJsonString(styleNames.emplace_back(), story.GetStyle(style)->GetName());
    }
    // The list of what a paragraph sets itself, for every set-mask.
    std::array<std::string, 1u << KeepColumns::kSettings> ownLists;
    for (std::size_t mask = 0; mask < ownLists.size(); ++mask) {
        KeepValues own;
        for (const KeepSettingInfo& info : KeepSettingTable()) {
            const auto place =
                static_cast<std::size_t>(FindKeepAttribute(info.attributeClass) - KeepAttributes().data());
            if (mask & (1u << place)) own[static_cast<std::size_t>(info.setting)] = 1;
        }
        ownLists[mask] = OwnKeysJson(own);
    }
    std::string& text = pieces.Text();
    for (KeepColumns::Row row = 0; row < columns.CountRows(); ++row) {
        if (row % 4096 == 0) CheckInterrupt();
        if (row > 0) text += ',';
        const KeepColumns::StyleCode style = styles[row];
        char separator = '{';
        for (const ParagraphMember& member : members) {
            using Kind = ParagraphMember::Kind;
            if ((member.kind == Kind::kStyle || member.kind == Kind::kOwn) && style == 0) continue;
            text += separator;
            separator = ',';
            AppendKey(text, member.key);
            switch (member.kind) {
                case Kind::kIndex:
                    AppendJsonNumber(text, static_cast<std::int32_t>(row) + 1);
                    break;
                case Kind::kText:
                    AppendJsonString(text, story.Contents().Text(row));
                    break;
                case Kind::kStyle:
                    text += styleNames[style];
                    break;
                case Kind::kOwn:
                    text += ownLists[masks[row] & ((1u << KeepColumns::kSettings) - 1)];
                    break;
                case Kind::kSetting: {
                    const bool own = (masks[row] & (1u << member.place)) != 0;
                    AppendKeepValueJson(text, *member.setting,
                                        own ? columns.Values(member.place)[row] : styleValues[member.place][style]);
                    break;
                }
            }
        }
        text += '}';
        pieces.ItemDone();
    }
}

// {"items":[1,2,3],"kind":"paragraphs"}, with the items in the order selected.
void AppendSelection(Document& document, std::string& text) {
    text += "{\"items\":[";
    const char* kind = "nothing";
    if (document.GetSelectionKind() == ITextSelection::Kind::kParagraphs) {
        kind = "paragraphs";
        bool first = true;
        for (const ParagraphRange& range : document.GetSelectedRanges()) {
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
        const ParagraphStyle& style = *story.GetStyle(i);
        std::string quoted;
        AppendJsonString(quoted, style.GetName());
        if (i > 0) text += ',';
        std::vector<std::pair<std::string_view, std::string>> members = {{"name", std::move(quoted)}};
        if (const std::int32_t base = story.GetStyleBase(i); base >= 0) {
            std::string name;
            AppendJsonString(name, story.GetStyle(base)->GetName());
            members.emplace_back("basedOn", std::move(name));
        }
        AppendSortedObject(text, ValuesOf(style), std::move(members));
        pieces.ItemDone();
    }
    text += "]}\n";
    pieces.Flush();
}

std::string StoryJson(Document& document) {
    std::string json;
    WriteStoryJson(document, [&](std::string_view piece) { json += piece; });
    return json;
}

}  // namespace vellix
