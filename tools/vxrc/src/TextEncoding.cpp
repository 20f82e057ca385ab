/*
 * Converts text from UTF-8 to code page 1252 or UTF-16 by way of code points. DecodeUtf8 comes
 * first and yields valid code points or nothing. ToUtf16 relies on that: it does not look for
 * surrogates or values above 0x10FFFF itself.
 */
#include "vxrc/TextEncoding.h"

#include <array>

namespace vxrc {

namespace {
// Bytes 0x80 to 0x9F; 0 where the code page leaves the byte undefined.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Bytes after the first in a UTF-8 sequence have the top bits 10.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t character = 0;
        // The lowest code point that needs this length. Anything below it is an overlong form: C0
        // 80 decodes to 0, less than 0x80, and is refused.
        char32_t smallest = 0;
        if (lead < 0x80) {
            length = 1;
            character = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            character = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            character = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            character = lead & 0x07;
            smallest = 0x10000;
        } else {
            return std::nullopt;
        }
        // Must come before the loop, which reads text[i + k] without a check of its own. A text
        // cut off inside a character ends here.
        if (length > text.size() - i) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if (!IsContinuation(byte)) return std::nullopt;
            // Six bits are added per byte: E2 82 AC starts as 0x2, becomes 0x82 and then 0x20AC.
            character = (character << 6) | (byte & 0x3F);
        }
        if (character < smallest || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
            return std::nullopt;
        }
        decoded.push_back(character);
        i += length;
    }
    return decoded;
}

std::optional<std::uint8_t> Cp1252Byte(char32_t character) {
    // In these ranges byte and code point are equal. Code points 0x80 to 0x9F go on to the table,
    // which has no entry that low, and are refused.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return static_cast<std::uint8_t>(character);
    for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
        // The index counts from byte 0x80: U+0160 stands at index 10 and gives 0x8A.
        if (kCp1252High[i] != 0 && kCp1252High[i] == character) return static_cast<std::uint8_t>(0x80 + i);
    }
    return std::nullopt;
}

std::u16string ToUtf16(std::u32string_view text) {
    std::u16string encoded;
    for (const char32_t character : text) {
        if (character < 0x10000) {
            encoded.push_back(static_cast<char16_t>(character));
        } else {
            // U+1F600 has the offset 0xF600; its upper bits 0x3D and lower ten bits 0x200 give the
            // surrogates D83D and DE00.
            const char32_t offset = character - 0x10000;
            encoded.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            encoded.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        }
    }
    return encoded;
}

}  // namespace vxrc
