#include "stories/JsonText.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#include "characters/Utf8.h"

namespace vellix {

// The scans below read eight bytes as a word and take its low byte for the first in memory.
static_assert(std::endian::native == std::endian::little, "the byte scans read words from their low end");

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        // Runs of ASCII eight bytes at a time, up to the first byte beyond it.
        std::uint64_t word = 0;
        if (text.size() - at >= sizeof word) {
            std::memcpy(&word, text.data() + at, sizeof word);
            if (const std::uint64_t beyond = word & 0x8080808080808080u; beyond == 0) {
                at += sizeof word;
                continue;
            } else {
                at += static_cast<std::size_t>(std::countr_zero(beyond)) / 8;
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

// The top bit of each byte of the word that is zero. A borrow may mark a byte after a
// zero one too, never one before it: the lowest mark is always a zero byte.
constexpr std::uint64_t ZeroBytes(std::uint64_t word) { return (word - kOnes) & ~word & kHighs; }

// The top bit of each byte that a JSON string cannot take as it stands (a control character,
// a quote, a backslash) or that is no ASCII (and so is checked as UTF-8), by the same rule:
// the lowest mark is always such a byte. The word holds the bytes in the order of memory
// from its low end (it is read with memcpy on a little-endian machine).
constexpr std::uint64_t Attention(std::uint64_t word) {
    const std::uint64_t control = (word - kOnes * 0x20) & ~word & kHighs;
    return control | ZeroBytes(word ^ (kOnes * '"')) | ZeroBytes(word ^ (kOnes * '\\')) | (word & kHighs);
}
}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out += '"';
    std::size_t plain = 0;  // where the run of bytes that need no escape began
    for (std::size_t at = 0; at < text.size();) {
        // Bytes that need no attention are passed over eight at a time, up to the first that does.
        while (text.size() - at >= sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + at, sizeof word);
            if (const std::uint64_t marks = Attention(word)) {
                at += static_cast<std::size_t>(std::countr_zero(marks)) / 8;
                break;
            }
            at += sizeof word;
        }
        if (at == text.size()) break;
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80) {
            // Checked as UTF-8 in the same pass: a text that is not is refused as the JSON
            // library refuses it. The two-byte letters of accented text are checked here.
            std::size_t length = 0;
            if (byte >= 0xC2 && byte <= 0xDF && text.size() - at >= 2 &&
                (static_cast<unsigned char>(text[at + 1]) & 0xC0) == 0x80) {
                length = 2;
            } else if (const auto character = DecodeUtf8(text, at)) {
                length = character->length;
            } else {
                out.resize(start);
                out += nlohmann::json(text).dump();
                return;
            }
            at += length;
            continue;
        }
        if (byte >= 0x20 && byte != '"' && byte != '\\') {
            ++at;
            continue;
        }
        char escape[6] = {'\\', static_cast<char>(byte), 'u', '0', '0', '0'};
        std::size_t size = 2;
        switch (byte) {
            case '"':
            case '\\':
                break;
            case '\b':
                escape[1] = 'b';
                break;
            case '\f':
                escape[1] = 'f';
                break;
            case '\n':
                escape[1] = 'n';
                break;
            case '\r':
                escape[1] = 'r';
                break;
            case '\t':
                escape[1] = 't';
                break;
            default: {
                constexpr char kHex[] = "0123456789abcdef";
                escape[1] = 'u';
                escape[2] = '0';
                escape[3] = '0';
                escape[4] = kHex[byte >> 4];
                escape[5] = kHex[byte & 0xF];
                size = 6;
            }
        }
        out.append(text.data() + plain, at - plain);
        out.append(escape, size);
        ++at;
        plain = at;
    }
    out.append(text, plain, text.size() - plain);
    out += '"';
}

void AppendJsonNumber(std::string& out, std::int32_t number) {
    // The longest number, -2147483648, takes 11 characters, so to_chars always has room. It writes
    // no terminator; the end pointer it returns bounds the append.
    char digits[12];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

}  // namespace vellix
