#include "characters/TerminalText.h"

#include "characters/Utf8.h"

namespace vellix {
namespace {

void AppendEscape(std::string& shown, const char* form, std::uint32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    shown += form;
    shown += kDigits[(value >> 4) & 0xF];
    shown += kDigits[value & 0xF];
}

std::string Escaped(std::string_view text, bool keepLineEnds) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto character = DecodeUtf8(text, at);
        if (!character) {
            AppendEscape(shown, "\\x", static_cast<unsigned char>(text[at]));
            ++at;
            continue;
        }
        const std::uint32_t point = character->point;
        if ((point < 0x20 && !(keepLineEnds && point == '\n')) || point == 0x7F) {
            AppendEscape(shown, "\\x", point);
        } else if (point >= 0x80 && point <= 0x9F) {
            AppendEscape(shown, "\\u00", point);
        } else {
            shown.append(text.substr(at, character->length));
        }
        at += character->length;
    }
    return shown;
}

}  // namespace

std::string Shown(std::string_view text) { return Escaped(text, false); }

std::string ShownLines(std::string_view text) { return Escaped(text, true); }

}  // namespace vellix
