#include "console/ConsoleState.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <span>

#include "characters/PlainText.h"
#include "characters/TerminalText.h"
#include "characters/Utf8.h"
#include "platform/Interrupts.h"
#include "session/ChangeReport.h"
#include "session/StoryBinding.h"
#include "text/KeepAttributes.h"

namespace vellix {
namespace {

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

// A setting's value as the table shows it ("-" where a style leaves it unset), with the
// mark of a paragraph's own setting, padded to `width` columns; the values are ASCII.
std::string CellText(const KeepSettingInfo& info, const std::optional<std::int32_t>& value, bool own,
                     std::size_t width) {
    std::string cell;
    if (!value) {
        cell = "-";
    } else if (info.kind == SettingKind::kBoolean) {
        cell = *value ? "yes" : "no";
    } else if (info.kind == SettingKind::kStartPosition) {
        cell = StartPositionName(*value);
    } else {
        cell = std::to_string(*value);
    }
    if (own) cell += kOwnMark;
    if (cell.size() < width) cell.append(width - cell.size(), ' ');
    return cell;
}

// One row in 80 columns: a mark for the selection, the number, the start of the text and
// the six settings under their names; `own` marks what a paragraph of a style sets itself,
// and the widest start so marked ends in the 80th column.
//
// A listing has a row for every paragraph, so a row is put together in a buffer of its own
// and appended at once, its cells copied from ones made when the listing starts for the
// values the settings take.
class ListingRows {
public:
    static constexpr std::size_t kTextColumns = 17;

    explicit ListingRows(std::string& out) : fOut(out) {
        for (const KeepSettingInfo& info : KeepSettingTable()) {
            const auto slot = static_cast<std::size_t>(info.setting);
            for (std::size_t value = 0; value <= kMadeValues; ++value) {
                for (const bool own : {false, true}) {
                    // The last value made stands for a setting that a style leaves unset.
                    const std::optional<std::int32_t> shown =
                        value < kMadeValues ? std::make_optional(static_cast<std::int32_t>(value)) : std::nullopt;
                    Made& made = fMade[slot][own][value];
                    const std::string cell = CellText(info, shown, own, kWidths[slot]);
                    made.size = static_cast<std::uint8_t>(std::min(cell.size(), sizeof made.text));
                    made.whole = cell.size() <= sizeof made.text;
                    cell.copy(made.text, made.size);
                }
            }
        }
    }

    void Row(bool selected, std::string_view label, std::string_view text, const KeepValues& values,
             const KeepValues* own) {
        const std::size_t start = fOut.size();
        char row[kRowBytes];
        char* at = Head(row, selected, label, text);
        for (const KeepSettingInfo& info : KeepSettingTable()) {
            const auto slot = static_cast<std::size_t>(info.setting);
            *at++ = ' ';
            at = Cell(row, at, info, values[slot], own && own->at(slot));
        }
        End(start, row, at);
    }

    // A paragraph's row, its values by setting; `ownSettings` has a bit for each setting
    // (1 << its KeepSetting) that a paragraph of a style sets itself.
    void ParagraphRow(bool selected, std::string_view label, std::string_view text,
                      const std::array<std::int16_t, kKeepSettingCount>& values, unsigned ownSettings) {
        const std::size_t start = fOut.size();
        char row[kRowBytes];
        char* at = Head(row, selected, label, text);
        for (const KeepSettingInfo& info : KeepSettingTable()) {
            const auto slot = static_cast<std::size_t>(info.setting);
            *at++ = ' ';
            at = Cell(row, at, info, values[slot], (ownSettings >> slot) & 1u);
        }
        End(start, row, at);
    }

private:
    // The cells made at the start: values 0 to kMadeValues - 1, and unset.
    static constexpr std::size_t kMadeValues = 64;
    static constexpr std::size_t kWidths[] = {9, 8, 9, 5, 4, 0};
    // The most a row's buffer takes: mark, number and text start (its plain form), and six
    // cells, before the buffer is handed on; a label longer than a number's goes whole.
    static constexpr std::size_t kRowBytes = 256;

    struct Made {
        char text[16];
        std::uint8_t size = 0;
        bool whole = false;
    };

    char* Head(char* row, bool selected, std::string_view label, std::string_view text) {
        char* at = Put(row, selected ? "> " : "  ");
        if (label.size() < 3) at = Put(at, std::string_view("   ").substr(label.size()));
        at = Put(at, label);
        at = Put(at, "  ");
        return TextStart(row, at, text);
    }

    // Ends the row without the padding of its last cells.
    void End(std::size_t start, char* row, char* at) {
        while (at > row && at[-1] == ' ') --at;
        if (at == row) fOut.erase(std::max(start, fOut.find_last_not_of(' ') + 1));
        *at++ = '\n';
        fOut.append(row, at);
    }

    static char* Put(char* at, std::string_view text) {
        std::memcpy(at, text.data(), text.size());
        return at + text.size();
    }

    // Appends what the buffer holds so far and empties it, for a piece too long for it.
    char* HandOn(char* row, char* at) {
        fOut.append(row, at);
        return row;
    }

    // The start of the text, as ShownStart has it, in the text's columns. A start whose
    // characters all show as themselves, as most do, is copied as it stands; one that holds
    // a character to make safe goes through ShownStart.
    char* TextStart(char* row, char* at, std::string_view text) {
        constexpr std::size_t kShown = kTextColumns - 1;
        // Up to the character after the shown ones, which tells whether the start is cut.
        const std::string_view start = text.substr(0, kShown + 1);
        const bool plain = PlainPrefix(start) == start.size();
        std::size_t characters = start.size();
        std::size_t cut = std::min(start.size(), kShown);
        if (!plain) {
            characters = 0;
            for (std::size_t next = 0; next < text.size() && characters <= kShown; ++characters) {
                const auto lead = static_cast<unsigned char>(text[next]);
                std::size_t length = 1;
                if (lead < 0x20 || lead == 0x7F) return MadeSafe(row, at, text);
                if (lead >= 0x80) {
                    const auto character = DecodeUtf8(text, next);
                    if (!character || character->point <= 0x9F) return MadeSafe(row, at, text);
                    length = character->length;
                }
                next += length;
                if (characters < kShown) cut = next;
            }
        }
        at = Put(at, text.substr(0, cut));
        if (characters > kShown) return Put(at, "\u2026");
        std::memset(at, ' ', kTextColumns - characters);
        return at + (kTextColumns - characters);
    }

    char* MadeSafe(char* row, char* at, std::string_view text) {
        at = HandOn(row, at);
        const std::string shown = ShownStart(text, kTextColumns - 1);
        fOut += shown;
        if (const std::size_t width = Width(shown); width < kTextColumns) fOut.append(kTextColumns - width, ' ');
        return at;
    }

    char* Cell(char* row, char* at, const KeepSettingInfo& info, const std::optional<std::int32_t>& value, bool own) {
        const auto slot = static_cast<std::size_t>(info.setting);
        // The made cell of kMadeValues stands for unset.
        const bool made = !value || (*value >= 0 && *value < static_cast<std::int32_t>(kMadeValues));
        const Made& cell = fMade[slot][own][value && made ? static_cast<std::size_t>(*value) : kMadeValues];
        if (made && cell.whole) {
            std::memcpy(at, cell.text, sizeof cell.text);
            return at + cell.size;
        }
        at = HandOn(row, at);
        fOut += CellText(info, value, own, kWidths[slot]);
        return at;
    }

    std::string& fOut;
    std::array<std::array<std::array<Made, kMadeValues + 1>, 2>, kKeepSettingCount> fMade;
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
    std::array<std::span<const std::int16_t>, kKeepSettingCount> valueColumns;
    for (const KeepSettingInfo& info : KeepSettingTable()) {
        const auto slot = static_cast<std::size_t>(info.setting);
        places[slot] = static_cast<std::size_t>(FindKeepAttribute(info.attributeClass) - KeepAttributes().data());
        styleValues[slot] = story.StyleValues(info.attributeClass);
        valueColumns[slot] = columns.Values(places[slot]);
    }
    const auto masks = columns.SetMasks();
    char label[12];
    for (KeepColumns::Row row = 0; row < columns.CountRows(); ++row) {
        if (row % 4096 == 0) CheckInterrupt();
        const KeepColumns::StyleCode style = columns.GetStyle(row);
        if (style != 0) followers[style - 1].push_back(static_cast<std::int32_t>(row));
        std::array<std::int16_t, kKeepSettingCount> values;
        unsigned own = 0;
        for (std::size_t slot = 0; slot < kKeepSettingCount; ++slot) {
            const bool set = (masks[row] >> places[slot]) & 1u;
            values[slot] = set ? valueColumns[slot][row] : styleValues[slot][style];
            own |= static_cast<unsigned>(set) << slot;
        }
        rows.ParagraphRow(selected[row],
                          std::string_view(label, std::to_chars(label, label + sizeof label, row + 1).ptr),
                          story.Contents().Text(row), values, style != 0 ? own : 0u);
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
