#include "stories/JsonText.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#include "characters/Utf8.h"

namespace vellix {

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        // Runs of ASCII eight bytes at a time.
        std::uint64_t word = 0;
        if (text.size() - at >= sizeof word) {
            std::memcpy(&word, text.data() + at, sizeof word);
            if ((word & 0x8080808080808080u) == 0) {
                at += sizeof word;
                continue;
            }
        }
        const auto character = DecodeUtf8(text, at);
        if (!character) return false;
        at += character->length;
    }
    return true;
}

namespace {
constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighs = 0x8080808080808080u;

// Whether a byte of the word is zero.
constexpr bool AnyZero(std::uint64_t word) { return ((word - kOnes) & ~word & kHighs) != 0; }

// Whether a byte of the word is a control character, a quote or a backslash.
constexpr bool NeedsEscape(std::uint64_t word) {
    const bool control = ((word - kOnes * 0x20) & ~word & kHighs) != 0;
    return control || AnyZero(word ^ (kOnes * '"')) || AnyZero(word ^ (kOnes * '\\'));
}
}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out += '"';
    unsigned char seen = 0;
    std::size_t plain = 0;  // where the run of bytes that need no escape began
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Runs of eight bytes that need no escape are passed over at once.
        while (text.size() - at >= sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + at, sizeof word);
            if (NeedsEscape(word)) break;
            seen |= static_cast<unsigned char>((word & 0x8080808080808080u) != 0 ? 0x80 : 0);
            at += sizeof word;
        }
        if (at == text.size()) break;
        const auto byte = static_cast<unsigned char>(text[at]);
        seen |= byte;
        if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
        out.append(text, plain, at - plain);
        plain = at + 1;
        out += '\\';
        switch (byte) {
            case '"':
            case '\\':
                out += text[at];
                break;
            case '\b':
                out += 'b';
                break;
            case '\f':
                out += 'f';
                break;
            case '\n':
                out += 'n';
                break;
            case '\r':
                out += 'r';
                break;
            case '\t':
                out += 't';
                break;
            default: {
                constexpr char kHex[] = "0123456789abcdef";
                out += "u00";
                out += kHex[byte >> 4];
                out += kHex[byte & 0xF];
            }
        }
    }
    out.append(text, plain, text.size() - plain);
    out += '"';
    // A text beyond ASCII that is not UTF-8 is refused as the JSON library refuses it.
    if (seen >= 0x80 && !IsUtf8(text)) {
        out.resize(start);
        out += nlohmann::json(text).dump();
    }
}

void AppendJsonNumber(std::string& out, std::int32_t number) {
    char digits[12];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

}  // namespace vellix
