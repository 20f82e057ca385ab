#include "session/StateJson.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Interrupts.h"
#include "session/ControlNames.h"
#include "session/StoryBinding.h"
#include "stories/JsonText.h"
#include "stories/KeepValuesJson.h"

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

std::string StoryJson(Document& document) {
    Story& story = document.GetStory();
    Json selection = {{"kind", "nothing"}, {"items", Json::array()}};
    if (document.GetSelectionKind() == ITextSelection::Kind::kParagraphs) {
        selection["kind"] = "paragraphs";
        for (std::int32_t index : document.GetSelectedParagraphs()) selection["items"].push_back(index + 1);
    } else if (document.GetSelectionKind() == ITextSelection::Kind::kStyle) {
        selection["kind"] = "style";
        selection["items"].push_back(story.GetStyle(document.GetSelectedStyle())->GetName());
    }
    // Written as text: a tree of a long story's paragraphs costs more than the story.
    std::string text = "{\"locked\":";
    text += story.IsLocked() ? "true" : "false";
    text += ",\"paragraphs\":[";
    for (std::int32_t i = 0; i < story.CountParagraphs(); ++i) {
        CheckInterrupt();
        const Paragraph& paragraph = *story.GetParagraph(i);
        std::string quoted;
        AppendJsonString(quoted, paragraph.GetText());
        if (i > 0) text += ',';
        std::vector<std::pair<std::string_view, std::string>> members = {{"index", std::to_string(i + 1)},
                                                                         {"text", std::move(quoted)}};
        if (const std::int32_t style = story.GetParagraphStyle(i); style >= 0) {
            std::string name;
            AppendJsonString(name, story.GetStyle(style)->GetName());
            members.emplace_back("style", std::move(name));
            members.emplace_back("own", OwnKeysJson(OwnValuesOf(paragraph)));
        }
        AppendSortedObject(text, ValuesOf(paragraph), std::move(members));
    }
    text += "],\"selection\":" + selection.dump() + ",\"story\":";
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
    }
    text += "]}\n";
    return text;
}

}  // namespace vellix
