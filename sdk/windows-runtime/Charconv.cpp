// The conversions of <charconv> that libc++'s headers declare and its compiled library
// defines (those of integers and doubles that the build uses), and the parsing of a double
// that libc++ 14 lacks, through the C runtime's printf and strtod, in its "C" locale, which
// nothing in this build changes.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <charconv>
#include <cmath>
#include <string>

namespace {
constexpr int kMostDigits = 17;  // every double round-trips with 17 significant digits

std::to_chars_result Copied(char* first, char* last, const char* text, std::size_t length) {
    if (length > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
    memcpy(first, text, length);
    return {first + length, std::errc()};
}

std::to_chars_result Printed(char* first, char* last, const char* format, int precision, double value) {
    char text[512];
    const int length = snprintf(text, sizeof text, format, precision, value);
    if (length < 0 || length >= static_cast<int>(sizeof text)) return {last, std::errc::value_too_large};
    return Copied(first, last, text, static_cast<std::size_t>(length));
}

// The shortest form that reads back as `value`: the fewest significant digits that do,
// written in fixed or in scientific notation, whichever is shorter, fixed on a tie.
std::to_chars_result Shortest(char* first, char* last, double value) {
    if (!std::isfinite(value) || value == 0) return Printed(first, last, "%.*g", 1, value);
    char scientific[40];
    int digits = 1;
    for (; digits < kMostDigits; ++digits) {
        snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
        if (strtod(scientific, nullptr) == value) break;
    }
    snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
    // "-d.ddde+XX": the digits without the point, and the exponent.
    const char* mark = strchr(scientific, 'e');
    const int exponent = atoi(mark + 1);
    std::string significant;
    for (const char* c = scientific; c < mark; ++c) {
        if (*c >= '0' && *c <= '9') significant += *c;
    }
    std::string fixed = value < 0 ? "-" : "";
    if (exponent >= digits - 1) {
        fixed += significant + std::string(static_cast<std::size_t>(exponent - (digits - 1)), '0');
    } else if (exponent >= 0) {
        fixed += significant.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
                 significant.substr(static_cast<std::size_t>(exponent) + 1);
    } else {
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + significant;
    }
    const std::size_t scientificLength = strlen(scientific);
    return fixed.size() <= scientificLength ? Copied(first, last, fixed.data(), fixed.size())
                                            : Copied(first, last, scientific, scientificLength);
}

std::to_chars_result WithPrecision(char* first, char* last, double value, std::chars_format format, int precision) {
    switch (format) {
        case std::chars_format::fixed:
            return Printed(first, last, "%.*f", precision, value);
        case std::chars_format::scientific:
            return Printed(first, last, "%.*e", precision, value);
        case std::chars_format::hex: {
            // printf's hexadecimal form, without the "0x" that to_chars leaves out.
            char text[512];
            const int length = snprintf(text, sizeof text, "%.*a", precision, value);
            if (length < 0 || length >= static_cast<int>(sizeof text)) return {last, std::errc::value_too_large};
            std::string form(text, static_cast<std::size_t>(length));
            const std::size_t prefix = form.find("0x");
            if (prefix != std::string::npos) form.erase(prefix, 2);
            return Copied(first, last, form.data(), form.size());
        }
        default:
            return Printed(first, last, "%.*g", precision, value);
    }
}

bool Digit(char c, bool hex) {
    const char lower = static_cast<char>(c | 0x20);
    return (c >= '0' && c <= '9') || (hex && lower >= 'a' && lower <= 'f');
}

bool StartsWithWord(const char* first, const char* last, const char* word) {
    const std::size_t length = strlen(word);
    if (static_cast<std::size_t>(last - first) < length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        if ((first[i] | 0x20) != word[i]) return false;
    }
    return true;
}

// The length of the longest prefix of [first, last) that has the form `format` asks for
// (after an optional minus), or 0 when none has.
std::size_t NumberLength(const char* first, const char* last, std::chars_format format) {
    const char* at = first;
    if (at != last && *at == '-') ++at;
    if (StartsWithWord(at, last, "infinity")) return static_cast<std::size_t>(at + 8 - first);
    if (StartsWithWord(at, last, "inf")) return static_cast<std::size_t>(at + 3 - first);
    if (StartsWithWord(at, last, "nan")) {
        at += 3;
        if (at != last && *at == '(') {
            const char* close = at + 1;
            while (close != last && (isalnum(static_cast<unsigned char>(*close)) || *close == '_')) ++close;
            if (close != last && *close == ')') at = close + 1;
        }
        return static_cast<std::size_t>(at - first);
    }
    const bool hex = format == std::chars_format::hex;
    const char* digitsStart = at;
    while (at != last && Digit(*at, hex)) ++at;
    if (at != last && *at == '.') {
        ++at;
        while (at != last && Digit(*at, hex)) ++at;
    }
    if (at - digitsStart == 0 || (at - digitsStart == 1 && *digitsStart == '.')) return 0;
    const char exponentMark = hex ? 'p' : 'e';
    const bool exponentAllowed = format != std::chars_format::fixed;
    if (exponentAllowed && at != last && (*at | 0x20) == exponentMark) {
        const char* exponent = at + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
        const char* exponentDigits = exponent;
        while (exponent != last && *exponent >= '0' && *exponent <= '9') ++exponent;
        if (exponent != exponentDigits) return static_cast<std::size_t>(exponent - first);
    }
    if (format == std::chars_format::scientific) return 0;
    return static_cast<std::size_t>(at - first);
}

std::from_chars_result Parsed(const char* first, const char* last, double& value, std::chars_format format) {
    const std::size_t length = NumberLength(first, last, format);
    if (length == 0) return {first, std::errc::invalid_argument};
    // strtod reads a hexadecimal number by its "0x", which the text leaves out.
    std::string text(first, length);
    if (format == std::chars_format::hex) text.insert(text[0] == '-' ? 1 : 0, "0x");
    errno = 0;
    const double parsed = strtod(text.c_str(), nullptr);
    if (errno == ERANGE) return {first + length, std::errc::result_out_of_range};
    value = parsed;
    return {first + length, std::errc()};
}
}  // namespace

_LIBCPP_BEGIN_NAMESPACE_STD

// The decimal digits of `value` at `buffer`, which has room for them and no more: no
// terminating zero.
namespace __itoa {
char* __u64toa(uint64_t value, char* buffer) noexcept {
    char reversed[20];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0) *buffer++ = reversed[--count];
    return buffer;
}
char* __u32toa(uint32_t value, char* buffer) noexcept { return __u64toa(value, buffer); }
}  // namespace __itoa

to_chars_result to_chars(char* first, char* last, double value) { return Shortest(first, last, value); }
to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    return WithPrecision(first, last, value, format, precision);
}

from_chars_result from_chars(const char* first, const char* last, double& value, chars_format format) {
    return Parsed(first, last, value, format);
}

_LIBCPP_END_NAMESPACE_STD
