/*
 * Reads number literals strictly: a text is taken as a whole or refused with an empty result.
 * ParseRealLiteral tries ParseIntegerLiteral first, so both read integers by the same rules.
 */
#include "vxrc/Literals.h"

#include <charconv>
#include <cmath>

namespace vxrc {

namespace {
constexpr std::uint64_t kLargestMagnitude = 0xFFFFFFFF;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
}  // namespace

std::optional<std::int64_t> ParseIntegerLiteral(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text.front() == '0') {
        // "0755" is refused, while a lone "0" passes.
        return std::nullopt;
    }
    // Refuses what is left empty or with a second sign, such as "0x", "--5" or "0x-1".
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // Parsing must reach the end of the text, so "12ab" fails. The 64-bit magnitude lets
    // 0x100000000 be read and then refused as too large.
    if (error != std::errc() || end != text.data() + text.size() || magnitude > kLargestMagnitude) return std::nullopt;
    const auto value = static_cast<std::int64_t>(magnitude);
    return negative ? -value : value;
}

std::optional<double> ParseRealLiteral(std::string_view text) {
    // Hexadecimal is handled only here. A whole number above the integer limit, such as
    // 5000000000, goes on to be read as a double.
    if (const auto integer = ParseIntegerLiteral(text)) return static_cast<double>(*integer);
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    // Requiring a digit first keeps out ".5" as well as "inf" and "nan", which from_chars would
    // accept.
    if (digits.empty() || !IsDigit(digits.front())) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Digits may follow the first character but not be it: "k2" passes, "2k" does not.
bool IsIdentifier(std::string_view text) {
    if (text.empty() || !IsIdentifierStart(text.front())) return false;
    for (const char c : text) {
        if (!IsIdentifierStart(c) && !IsDigit(c)) return false;
    }
    return true;
}

}  // namespace vxrc
