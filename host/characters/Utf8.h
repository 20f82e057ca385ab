// One character of UTF-8 text, decoded where it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vellix {

struct Utf8Character {
    std::uint32_t point = 0;
    std::size_t length = 0;  // in bytes, 1 to 4
};

// The character that starts at `at`; none when the bytes there are no well-formed UTF-8
// character: a stray continuation byte, a sequence cut short or too long for its code point, a
// surrogate, a code point past U+10FFFF.
inline std::optional<Utf8Character> DecodeUtf8(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return Utf8Character{lead, 1};
    std::size_t length = 0;
    std::uint32_t point = 0;
    std::uint32_t least = 0;
    if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        point = lead & 0x07u;
        least = 0x10000;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        point = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xC0 && lead < 0xE0) {
        length = 2;
        point = lead & 0x1Fu;
        least = 0x80;
    } else {
        return std::nullopt;
    }
    if (length > text.size() - at) return std::nullopt;
    for (std::size_t next = 1; next < length; ++next) {
        const auto byte = static_cast<unsigned char>(text[at + next]);
        if ((byte & 0xC0u) != 0x80u) return std::nullopt;
        point = (point << 6) | (byte & 0x3Fu);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
    return Utf8Character{point, length};
}

}  // namespace vellix
