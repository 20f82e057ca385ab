/*
 * Breaks text into lines of a fixed number of cells, and shortens text to such a number. Text that
 * is printable ASCII throughout is broken where it lies, one byte a cell; other text is first
 * rewritten by CleanText, and its characters are then counted by skipping continuation bytes. The
 * views handed back point into the text or into `clean`, so whichever holds them must stay
 * unchanged while the lines are in use.
 */
#include "composer/LineBreaker.h"

#include <algorithm>
#include <stdexcept>

namespace vellix::composer {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

struct Decoded {
    std::size_t length;  // of the sequence, or of its longest valid prefix when it is not valid
    char32_t codePoint;
    bool valid;
};

// Decodes the sequence at text[pos] (pos < text.size()), rejecting overlong forms,
// surrogates and code points past U+10FFFF; an invalid sequence stands for one replacement.
Decoded DecodeAt(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {1, lead, true};
    std::size_t continuations = 0;
    char32_t codePoint = 0;
    // These bounds hold for the second byte alone; the loop widens them again after it. E0 80 80
    // thus fails at its second byte as overlong, and ED A0 80 as a surrogate.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        codePoint = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        codePoint = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {1, 0, false};
    }
    for (std::size_t length = 1; length <= continuations; ++length) {
        if (length >= text.size() - pos) return {length, 0, false};
        const auto byte = static_cast<unsigned char>(text[pos + length]);
        // The byte that does not fit is left out of the length and decoded anew: E2 82 41 gives
        // one U+FFFD, then 'A'.
        if (byte < low || byte > high) return {length, 0, false};
        codePoint = (codePoint << 6) | (byte & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {continuations + 1, codePoint, true};
}

bool IsControl(char32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F); }
bool IsNonCharacter(char32_t codePoint) { return codePoint == 0xFFFE || codePoint == 0xFFFF; }

bool IsPrintableAscii(char byte) { return byte >= 0x20 && byte < 0x7F; }

// `text` must not point into `clean`, which is emptied before the text is read. The result can
// outgrow the room reserved, as one stray byte becomes three.
void CleanText(std::string_view text, std::string& clean) {
    clean.clear();
    clean.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t runStart = pos;
        while (pos < text.size() && IsPrintableAscii(text[pos])) ++pos;
        clean += text.substr(runStart, pos - runStart);
        if (pos == text.size()) break;
        const Decoded decoded = DecodeAt(text, pos);
        if (!decoded.valid || IsNonCharacter(decoded.codePoint)) {
            clean += kReplacement;
        } else if (IsControl(decoded.codePoint)) {
            clean += ' ';
        } else {
            clean += text.substr(pos, decoded.length);
        }
        pos += decoded.length;
    }
}

// The bytes that the first `characters` characters take. It stops at the lead byte of the
// character after them, so the last one keeps its continuation bytes: 2 characters of "aéb" are 3
// bytes.
std::size_t ByteLength(std::string_view text, std::size_t characters) {
    std::size_t pos = 0;
    for (; pos < text.size(); ++pos) {
        if (!IsContinuation(text[pos])) {
            if (characters == 0) break;
            --characters;
        }
    }
    return pos;
}

}  // namespace

std::size_t CountCharacters(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text) count += IsContinuation(byte) ? 0 : 1;
    return count;
}

std::string ShortenTo(std::string_view text, std::size_t count) {
    if (CountCharacters(text) <= count) return std::string(text);
    // Without this, `count - 1` would wrap round and the whole text would come back with an
    // ellipsis.
    if (count == 0) return {};
    return std::string(text.substr(0, ByteLength(text, count - 1))) + "\xE2\x80\xA6";
}

void BreakIntoLines(std::string_view text, int charactersPerLine, std::string& clean,
                    std::vector<std::string_view>& lines) {
    if (charactersPerLine < 1) {
        throw std::invalid_argument("line breaking: " + std::to_string(charactersPerLine) +
                                    " characters per line; expected at least 1");
    }
    const auto width = static_cast<std::size_t>(charactersPerLine);
    const bool printable = std::all_of(text.begin(), text.end(), IsPrintableAscii);
    if (!printable) CleanText(text, clean);
    const std::string_view rest = printable ? text : std::string_view(clean);
    lines.clear();
    // The line being filled is the text from `lineStart` to `lineEnd`: the spaces between its
    // words are those typed, so it is taken once, when it is full.
    std::size_t lineStart = 0;
    std::size_t lineEnd = 0;
    std::size_t lineWidth = 0;
    std::size_t pos = 0;
    while (pos < rest.size()) {
        const std::size_t gapStart = pos;
        while (pos < rest.size() && rest[pos] == ' ') ++pos;
        const std::size_t gap = pos - gapStart;
        if (pos == rest.size()) break;
        const std::size_t wordStart = pos;
        std::size_t wordWidth = 0;
        if (printable) {
            pos = std::min(rest.find(' ', pos), rest.size());
            wordWidth = pos - wordStart;
        } else {
            for (; pos < rest.size() && rest[pos] != ' '; ++pos) wordWidth += IsContinuation(rest[pos]) ? 0 : 1;
        }
        std::string_view word = rest.substr(wordStart, pos - wordStart);
        if (lineWidth > 0) {
            // `lineWidth` never exceeds `width`, so the subtraction cannot wrap. At width 10,
            // "hello" with a gap of 2 and "big" makes 5 + 2 + 3 and just fits.
            if (gap + wordWidth <= width - lineWidth) {
                lineEnd = pos;
                lineWidth += gap + wordWidth;
                continue;
            }
            lines.emplace_back(rest.substr(lineStart, lineEnd - lineStart));
        }
        // The test is strict, so a piece of 1 to `width` characters remains and opens a line that
        // later words may join. At width 4, "abcdefgh" gives "abcd" and leaves "efgh" open.
        for (; wordWidth > width; wordWidth -= width) {
            const std::size_t cut = ByteLength(word, width);
            lines.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
        }
        lineStart = pos - word.size();
        lineEnd = pos;
        lineWidth = wordWidth;
    }
    // With no word in the text both ends are still 0, which gives the one empty line.
    lines.emplace_back(rest.substr(lineStart, lineEnd - lineStart));
}

std::vector<std::string> BreakIntoLines(std::string_view text, int charactersPerLine) {
    std::string clean;
    std::vector<std::string_view> views;
    BreakIntoLines(text, charactersPerLine, clean, views);
    // The lines are copied into strings here, before `clean` goes out of scope.
    return {views.begin(), views.end()};
}

}  // namespace vellix::composer
