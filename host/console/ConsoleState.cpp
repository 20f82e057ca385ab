#include "console/ConsoleState.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "characters/TerminalText.h"
#include "platform/Interrupts.h"
#include "session/ChangeReport.h"
#include "session/StoryBinding.h"
#include "text/KeepAttributes.h"

namespace vellix {
namespace {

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

// The start of a text as the listing shows it, in `columns` characters at most, a longer
// one ending in "…". Only as much of the text is made safe for the terminal as can be shown.
std::string ShownStart(std::string_view text, std::size_t columns) {
    std::size_t characters = 0;
    std::size_t end = 0;
    while (end < text.size() && characters <= columns) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        ++characters;
    }
    // Every character of the text shows as one or more: the rest cannot reach the cut.
    return Clip(Shown(text.substr(0, end)), columns);
}

// One row in 80 columns: a mark for the selection, the number, the start of the text and
// the six settings under their names; `own` marks what a paragraph of a style sets itself,
// and the widest start so marked ends in the 80th column.
class ListingRows {
public:
    static constexpr std::size_t kTextColumns = 17;

    explicit ListingRows(std::string& out) : fOut(out) {}

    void Row(bool selected, std::string_view label, std::string_view text, const KeepValues& values,
             const KeepValues* own) {
        const std::size_t start = fOut.size();
        fOut += selected ? "> " : "  ";
        if (label.size() < 3) fOut.append(3 - label.size(), ' ');
        fOut += label;
        fOut += "  ";
        TextStart(text);
        static constexpr std::size_t kWidths[] = {9, 8, 9, 5, 4, 0};
        for (const KeepSettingInfo& info : KeepSettingTable()) {
            const auto place = static_cast<std::size_t>(info.setting);
            fOut += ' ';
            Cell(info, values[place], own && own->at(place), kWidths[place]);
        }
        fOut.erase(std::max(start, fOut.find_last_not_of(' ') + 1));
        fOut += '\n';
    }

private:
    void Padded(const std::string& text, std::size_t width) {
        fOut += text;
        if (const std::size_t shown = Width(text); shown < width) fOut.append(width - shown, ' ');
    }

    // The start of the text, as ShownStart has it, in the text's columns; a start of plain
    // printable ASCII, as most are, is copied as it is.
    void TextStart(std::string_view text) {
        constexpr std::size_t kShown = kTextColumns - 1;
        const std::string_view start = text.substr(0, kShown + 1);
        if (!std::all_of(start.begin(), start.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
            Padded(ShownStart(text, kShown), kTextColumns);
            return;
        }
        if (text.size() > kShown) {
            fOut.append(text.substr(0, kShown));
            fOut += "\u2026";
            return;
        }
        fOut.append(text);
        fOut.append(kTextColumns - text.size(), ' ');
    }

    // A setting's value as the table shows it ("-" where a style leaves it unset), with the
    // mark of a paragraph's own setting, in `width` columns; the values are ASCII.
    void Cell(const KeepSettingInfo& info, const std::optional<std::int32_t>& value, bool own, std::size_t width) {
        const std::size_t start = fOut.size();
        if (!value) {
            fOut += '-';
        } else if (info.kind == SettingKind::kBoolean) {
            fOut += *value ? "yes" : "no";
        } else if (info.kind == SettingKind::kStartPosition) {
            fOut += StartPositionName(*value);
        } else {
            char digits[12];
            fOut.append(digits, std::to_chars(digits, digits + sizeof digits, *value).ptr);
        }
        if (own) fOut += kOwnMark;
        if (const std::size_t written = fOut.size() - start; written < width) fOut.append(width - written, ' ');
    }

    std::string& fOut;
};

}  // namespace

void WriteStoryListing(Document& document, const TextPieces::Take& take) {
    Story& story = document.GetStory();
    TextPieces pieces(take);
    std::string& out = pieces.Text();
    out += Shown(document.GetName());
    out += story.IsLocked() ? " (locked)\n" : "\n";
    ListingRows rows(out);
    out += "    #  text              with-next together all-lines first last start\n";
    std::vector<bool> selected(static_cast<std::size_t>(story.CountParagraphs()));
    for (const ParagraphRange& range : document.GetSelectedRanges()) {
        std::fill_n(selected.begin() + range.first, range.count, true);
    }
    // The paragraphs of each style, told under the table.
    std::vector<ParagraphList> followers(static_cast<std::size_t>(story.CountStyles()));
    // Each paragraph's values straight from the story's columns: its own, else its style's,
    // found once for every style.
    const KeepColumns& columns = story.ParagraphColumns();
    std::array<std::size_t, kKeepSettingCount> places;
    std::array<std::vector<std::int16_t>, kKeepSettingCount> styleValues;
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        const auto slot = static_cast<std::size_t>(info.setting);
        places[slot] = static_cast<std::size_t>(FindKeepAttribute(info.attributeClass) - KeepAttributes().data());
        styleValues[slot] = story.StyleValues(info.attributeClass);
    }
    const auto masks = columns.SetMasks();
    char label[12];
    for (KeepColumns::Row row = 0; row < columns.CountRows(); ++row) {
        if (row % 4096 == 0) CheckInterrupt();
        const KeepColumns::StyleCode style = columns.GetStyle(row);
        if (style != 0) followers[style - 1].push_back(static_cast<std::int32_t>(row));
        KeepValues values;
        KeepValues own;
        for (std::size_t slot = 0; slot < kKeepSettingCount; ++slot) {
            if (masks[row] & (1u << places[slot])) own[slot] = columns.Values(places[slot])[row];
            values[slot] = own[slot] ? *own[slot] : styleValues[slot][style];
        }
        rows.Row(selected[row], std::string_view(label, std::to_chars(label, label + sizeof label, row + 1).ptr),
                 story.Contents().Text(row), values, style != 0 ? &own : nullptr);
        pieces.ItemDone();
    }
    if (story.CountStyles() > 0) {
        out += "  styles:\n";
        for (std::int32_t i = 0; i < story.CountStyles(); ++i) {
            rows.Row(document.GetSelectedStyle() == i, "S" + std::to_string(i + 1), story.GetStyle(i)->GetName(),
                     ValuesOf(*story.GetStyle(i)), nullptr);
            pieces.ItemDone();
        }
    }
    bool anyFollowed = false;
    for (std::int32_t i = 0; i < story.CountStyles(); ++i) {
        const ParagraphList& paragraphs = followers[static_cast<std::size_t>(i)];
        const std::int32_t base = story.GetStyleBase(i);
        if (paragraphs.empty() && base < 0) continue;
        out += "  ";
        if (paragraphs.empty()) {
            out += Shown(story.GetStyle(i)->GetName()) + " is based on " + Shown(story.GetStyle(base)->GetName());
        } else {
            out += ParagraphRanges(paragraphs.Ranges());
            out += paragraphs.size() == 1 ? " follows " : " follow ";
            out += Shown(story.GetStyle(i)->GetName());
            if (base >= 0) out += ", which is based on " + Shown(story.GetStyle(base)->GetName());
        }
        out += '\n';
        anyFollowed = anyFollowed || !paragraphs.empty();
        pieces.ItemDone();
    }
    if (anyFollowed) {
        out += "  ";
        out += kOwnMark;
        out += " the paragraph's own setting; its other settings follow its style\n";
    }
    pieces.Flush();
}

}  // namespace vellix
