#include "console/ConsoleState.h"

#include <algorithm>
#include <sstream>

#include "characters/TerminalText.h"
#include "platform/Interrupts.h"
#include "session/ChangeReport.h"
#include "session/StoryBinding.h"

namespace vellix {
namespace {

std::string SettingText(const KeepSettingInfo& info, const std::optional<std::int32_t>& value) {
    if (!value) return "-";
    if (info.kind == SettingKind::kBoolean) return *value ? "yes" : "no";
    if (info.kind == SettingKind::kStartPosition) return std::string(StartPositionName(*value));
    return std::to_string(*value);
}

// Characters of UTF-8 text, as a terminal shows them one a cell.
std::size_t Width(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Clip(const std::string& text, std::size_t width) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++characters > width) {
            return text.substr(0, i) + "\u2026";
        }
    }
    return text;
}

// Marks a paragraph's own setting among those it takes from its style.
constexpr const char* kOwnMark = "*";

}  // namespace

std::string StoryListing(Document& document) {
    Story& story = document.GetStory();
    std::ostringstream out;
    out << Shown(document.GetName()) << (story.IsLocked() ? " (locked)" : "") << '\n';
    const auto& selected = document.GetSelectedParagraphs();
    auto pad = [](std::string text, std::size_t width) {
        const std::size_t shown = Width(text);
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
        line += std::string(label.size() < 3 ? 3 - label.size() : 0, ' ') + label + "  ";
        line += pad(Clip(Shown(text), kTextColumns - 1), kTextColumns);
        const std::size_t widths[] = {9, 8, 9, 5, 4, 0};
        for (const KeepSettingInfo& info : KeepSettingTable()) {
            const auto place = static_cast<std::size_t>(info.setting);
            line += ' ';
            line += pad(SettingText(info, values[place]) + (own && own->at(place) ? kOwnMark : ""), widths[place]);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    };
    out << "    #  " << pad("text", kTextColumns) << " with-next together all-lines first last start\n";
    // The paragraphs of each style, told under the table.
    std::vector<std::vector<std::int32_t>> followers(static_cast<std::size_t>(story.CountStyles()));
    for (std::int32_t i = 0; i < story.CountParagraphs(); ++i) {
        CheckInterrupt();
        const bool isSelected = std::find(selected.begin(), selected.end(), i) != selected.end();
        const Paragraph& paragraph = *story.GetParagraph(i);
        const std::int32_t style = story.GetParagraphStyle(i);
        if (style >= 0) followers[static_cast<std::size_t>(style)].push_back(i);
        const KeepValues own = OwnValuesOf(paragraph);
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
        if (paragraphs.empty() && base < 0) continue;
        const std::string name = Shown(story.GetStyle(i)->GetName());
        out << "  ";
        if (paragraphs.empty()) {
            out << name << " is based on " << Shown(story.GetStyle(base)->GetName());
        } else {
            out << ParagraphRanges(paragraphs) << (paragraphs.size() == 1 ? " follows " : " follow ") << name;
            if (base >= 0) out << ", which is based on " << Shown(story.GetStyle(base)->GetName());
        }
        out << '\n';
        anyFollowed = anyFollowed || !paragraphs.empty();
    }
    if (anyFollowed) out << "  " << kOwnMark << " the paragraph's own setting; its other settings follow its style\n";
    return out.str();
}

}  // namespace vellix
