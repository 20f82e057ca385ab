/*
 * Copies text in runs and replaces just the characters that a terminal could obey or that are not
 * valid UTF-8. A backslash already in the text is left alone, so the result is for display and
 * cannot be turned back reliably.
 */
#include "characters/TerminalText.h"

#include "characters/PlainText.h"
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
    std::size_t run = 0;  // where the characters shown as they stand began
    // `at` never passes the end, because a decoded length always fits in the text, so substr
    // cannot throw.
    for (std::size_t at = PlainPrefix(text); at < text.size(); at += PlainPrefix(text.substr(at))) {
        const auto character = DecodeUtf8(text, at);
        const std::uint32_t point = character ? character->point : 0;
        const bool escaped = !character || (point < 0x20 && !(keepLineEnds && point == '\n')) || point == 0x7F ||
                             (point >= 0x80 && point <= 0x9F);
        if (!escaped) {
            at += character->length;
            continue;
        }
        shown.append(text, run, at - run);
        if (!character) {
            AppendEscape(shown, "\\x", static_cast<unsigned char>(text[at]));
        } else {
            AppendEscape(shown, point < 0x80 ? "\\x" : "\\u00", point);
        }
        // A bad byte advances by one, so decoding resumes right after it: the bytes E2 41 become
        // \xE2 followed by a plain A.
        at += character ? character->length : 1;
        run = at;
    }
    shown.append(text, run, text.size() - run);
    return shown;
}

}  // namespace

std::string Shown(std::string_view text) { return Escaped(text, false); }

std::string ShownLines(std::string_view text) { return Escaped(text, true); }

}  // namespace vellix
