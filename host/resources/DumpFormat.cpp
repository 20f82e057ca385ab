/*
 * Turns IDs, text, numbers and bytes into the pieces of a listing line.
 */
#include "resources/DumpFormat.h"

#include <charconv>

#include "resources/Hex.h"

namespace vellix {

std::string Named(const NameLookup& names, IdKind kind, std::uint32_t id) {
    // An unset lookup counts as one that finds no name.
    const std::string name = names ? names(kind, id) : std::string();
    return name.empty() ? Hex(id) : Hex(id) + " " + name;
}

std::string Quoted(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size() + 2);
    text += '"';
    text += utf8;
    text += '"';
    return text;
}

std::string Number(double value) {
    char text[32];
    // The shortest form of a double takes at most 24 characters, so 32 suffice; to_chars writes no
    // terminator, hence the end pointer.
    const auto result = std::to_chars(std::begin(text), std::end(text), value);
    return std::string(text, result.ptr);
}

std::string HexBytes(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        // The space goes before each byte but the first.
        if (!text.empty()) text += ' ';
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

}  // namespace vellix
