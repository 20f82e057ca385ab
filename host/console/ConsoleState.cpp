/*
 * Turns widget snapshots and the document's story into output: one-line JSON for scripts and an
 * aligned table for a person. Both story outputs walk KeepSettingTable() and read each value at
 * the place of its setting, so that table decides which settings appear. Paragraphs, styles and
 * drop-down entries are counted from 0 inside and from 1 in the output, and a negative index
 * stands for none.
 */
#include "console/ConsoleState.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "session/ChangeReport.h"
#include "session/ControlNames.h"
#include "session/StoryBinding.h"
#include "stories/JsonText.h"
#include "stories/KeepValuesJson.h"

namespace vellix {
namespace {

using Json = nlohmann::json;

// Only an empty optional prints as "-". A stored 0 is a real value and prints as "no", a start
// position's name or "0", depending on the setting's kind.
std::string SettingText(const KeepSettingInfo& info, const std::optional<std::int32_t>& value) {
    if (!value) return "-";
    if (info.kind == SettingKind::kBoolean) return *value ? "yes" : "no";
    if (info.kind == SettingKind::kStartPosition) return std::string(StartPositionName(*value));
    return std::to_string(*value);
}

// Characters of UTF-8 text, as a terminal shows them one a cell.
std::size_t Width(const std::string& text) {
    // Bytes of the form 10xxxxxx continue a character, so only the others are counted: "é" is two
    // bytes, C3 A9, and counts as one.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Keeps `width` characters and adds the ellipsis after them, so a clipped text is one cell wider
// than `width`: "abcdef" at 4 becomes "abcd…", five cells. A text of exactly `width` characters
// comes back whole.
std::string Clip(const std::string& text, std::size_t width) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The count rises only on a character's first byte, so the cut falls between characters
        // and cannot split a UTF-8 sequence.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++characters > width) {
            return text.substr(0, i) + "\u2026";
        }
    }
    return text;
}

// An object of the keep settings and the other members, each written as JSON text, with
// its keys in order as a JSON object of the console writes them.
void AppendSortedObject(std::string& out, const KeepValues& values,
                        std::vector<std::pair<std::string_view, std::string>> members) {
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        members.emplace_back(info.key, KeepValueJson(info, values[static_cast<std::size_t>(info.setting)]));
    }
    // nlohmann::json writes object keys in sorted order, so sorting here makes the hand-written
    // objects match those from dump(). A member must not share a key with a setting, or the object
    // would hold that key twice.
    std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out += '{';
    for (const auto& [key, value] : members) {
        // The last character tells whether this is the first member. No finished JSON value ends
        // in an open brace, since even a text ending in one is followed by its closing quote.
        if (out.back() != '{') out += ',';
        out += '"';
        // Keys go in without escaping, so they must hold no quotes, backslashes or control
        // characters; the values arrive already written as JSON.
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
        // Tests whether the setting is present, not its value, so one set to 0 is listed too.
        if (!own[static_cast<std::size_t>(info.setting)]) continue;
        // A size above 1 means a key already follows the opening bracket. With nothing set the
        // result is "[]".
        if (keys.size() > 1) keys += ',';
        AppendJsonString(keys, info.key);
    }
    return keys + "]";
}

// Marks a paragraph's own setting among those it takes from its style.
constexpr const char* kOwnMark = "*";

}  // namespace

std::string ViewJson(const std::string& viewName, LocaleCode locale, const std::vector<WidgetState>& widgets) {
    // An explicit array, so that a view without named controls prints [] and not null.
    Json controls = Json::array();
    for (const WidgetState& widget : widgets) {
        const ControlName* name = NameOfControl(widget.widgetID);
        if (!name) continue;
        Json control = {
            {"id", std::string(name->idName)}, {"name", std::string(name->shortName)}, {"enabled", widget.enabled}};
        // A state takes precedence over the kind: a widget that has one is written with it and
        // gets no text or entries.
        if (widget.state) {
            control["state"] = *widget.state;
        } else if (widget.kind == WidgetState::Kind::kDropDown) {
            // The third entry, selected == 2, is written as 3, and a negative selection as null.
            control["selected"] = widget.selected >= 0 ? Json(widget.selected + 1) : Json(nullptr);
            const std::string* shown = widget.ShownEntry();
            control["text"] = shown ? Json(*shown) : Json(nullptr);
            control["entries"] = widget.entries;
        } else {
            control["text"] = WithoutMnemonic(widget.text);
        }
        controls.push_back(std::move(control));
    }
    // dump() without an indent stays on one line, and it throws when a string is not valid UTF-8.
    return Json{{"view", viewName}, {"locale", locale}, {"controls", std::move(controls)}}.dump() + "\n";
}

// The top-level keys are written by hand in sorted order (locked, paragraphs, selection, story,
// styles), as dump() would order them; a new key belongs at its sorted place.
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
        const Paragraph& paragraph = *story.GetParagraph(i);
        std::string quoted;
        AppendJsonString(quoted, paragraph.GetText());
        if (i > 0) text += ',';
        std::vector<std::pair<std::string_view, std::string>> members = {{"index", std::to_string(i + 1)},
                                                                         {"text", std::move(quoted)}};
        // A paragraph without a style gets neither "style" nor "own", so scripts must expect both
        // to be absent.
        if (const std::int32_t style = story.GetParagraphStyle(i); style >= 0) {
            std::string name;
            AppendJsonString(name, story.GetStyle(style)->GetName());
            members.emplace_back("style", std::move(name));
            members.emplace_back("own", OwnKeysJson(OwnValuesOf(paragraph)));
        }
        // These are the values in effect, including those taken from the style; "own" tells which
        // of them the paragraph sets itself.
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

std::string StoryListing(Document& document) {
    Story& story = document.GetStory();
    std::ostringstream out;
    out << document.GetName() << (story.IsLocked() ? " (locked)" : "") << '\n';
    const auto& selected = document.GetSelectedParagraphs();
    auto pad = [](std::string text, std::size_t width) {
        const std::size_t shown = Width(text);
        // The widths are unsigned, so without this test a text wider than its column would ask for
        // a huge number of blanks.
        if (shown < width) text.append(width - shown, ' ');
        return text;
    };
    // One row in 80 columns: a mark for the selection, the number, the start of the text
    // and the six settings under their names; `own` marks what a paragraph of a style sets
    // itself, and the widest start so marked ends in the 80th column.
    constexpr std::size_t kTextColumns = 17;
    auto row = [&](bool isSelected, const std::string& label, const std::string& text, const KeepValues& values,
                   const KeepValues* own) {
        std::string line = isSelected ? "> " : "  ";
        // Right-aligns the label in three cells: "7" gets two blanks and "S1" one. A longer label
        // gets none and pushes its row to the right.
        line += std::string(label.size() < 3 ? 3 - label.size() : 0, ' ') + label + "  ";
        // Clipping at 16 leaves room for the ellipsis, so a long text fills exactly 17 cells.
        line += pad(Clip(text, kTextColumns - 1), kTextColumns);
        // Looked up by setting number and equal to the lengths of the header's words, so the two
        // must change together. The mark, label and text take 24 columns and the first five
        // settings 40; after one more blank the last starts in column 66. It needs no padding,
        // hence 0.
        const std::size_t widths[] = {9, 8, 9, 5, 4, 0};
        for (const KeepSettingInfo& info : KeepSettingTable()) {
            const auto place = static_cast<std::size_t>(info.setting);
            line += ' ';
            // The mark is added before padding, so it uses up a cell of the column and does not
            // shift the next one.
            line += pad(SettingText(info, values[place]) + (own && own->at(place) ? kOwnMark : ""), widths[place]);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    };
    out << "    #  " << pad("text", kTextColumns) << " with-next together all-lines first last start\n";
    // The paragraphs of each style, told under the table.
    std::vector<std::vector<std::int32_t>> followers(static_cast<std::size_t>(story.CountStyles()));
    for (std::int32_t i = 0; i < story.CountParagraphs(); ++i) {
        const bool isSelected = std::find(selected.begin(), selected.end(), i) != selected.end();
        const Paragraph& paragraph = *story.GetParagraph(i);
        const std::int32_t style = story.GetParagraphStyle(i);
        // Gathered while the rows are printed, so each list is in ascending paragraph order.
        if (style >= 0) followers[static_cast<std::size_t>(style)].push_back(i);
        const KeepValues own = OwnValuesOf(paragraph);
        // Without a style there is nothing to tell own settings from, so null is passed and the
        // row has no marks.
        row(isSelected, std::to_string(i + 1), std::string(paragraph.GetText()), ValuesOf(paragraph),
            style >= 0 ? &own : nullptr);
    }
    if (story.CountStyles() > 0) {
        out << "  styles:\n";
        for (std::int32_t i = 0; i < story.CountStyles(); ++i) {
            row(document.GetSelectedStyle() == i, "S" + std::to_string(i + 1), story.GetStyle(i)->GetName(),
                ValuesOf(*story.GetStyle(i)), nullptr);
        }
    }
    bool anyFollowed = false;
    for (std::int32_t i = 0; i < story.CountStyles(); ++i) {
        const auto& paragraphs = followers[static_cast<std::size_t>(i)];
        const std::int32_t base = story.GetStyleBase(i);
        // A style with neither followers nor a base has nothing to tell. This also ensures that a
        // style without followers has a base to name below.
        if (paragraphs.empty() && base < 0) continue;
        const std::string& name = story.GetStyle(i)->GetName();
        out << "  ";
        if (paragraphs.empty()) {
            out << name << " is based on " << story.GetStyle(base)->GetName();
        } else {
            out << ParagraphRanges(paragraphs) << (paragraphs.size() == 1 ? " follows " : " follow ") << name;
            if (base >= 0) out << ", which is based on " << story.GetStyle(base)->GetName();
        }
        out << '\n';
        anyFollowed = anyFollowed || !paragraphs.empty();
    }
    // Only rows of paragraphs with a style can carry the mark, so its legend is left out when no
    // paragraph follows one.
    if (anyFollowed) out << "  " << kOwnMark << " the paragraph's own setting; its other settings follow its style\n";
    return out.str();
}

}  // namespace vellix
