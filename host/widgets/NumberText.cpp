#include "widgets/NumberText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace vellix {
namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Beyond this every double is whole, and printing it without a fraction stays exact.
constexpr double kLargestPlainWhole = 1e15;
}  // namespace

ParsedNumber ParseNumber(const DtString& text) {
    const std::string utf8 = text.ToUTF8();
    std::size_t begin = 0;
    std::size_t end = utf8.size();
    while (begin < end && IsBlank(utf8[begin])) ++begin;
    while (end > begin && IsBlank(utf8[end - 1])) --end;
    if (begin == end) return {INumericValue::kNoNumber, 0};
    // from_chars takes no plus sign; one is allowed before the digits.
    if (utf8[begin] == '+' && end - begin > 1 && utf8[begin + 1] != '-' && utf8[begin + 1] != '+') ++begin;
    double value = 0;
    const auto [stop, error] = std::from_chars(utf8.data() + begin, utf8.data() + end, value);
    if (error != std::errc() || stop != utf8.data() + end || !std::isfinite(value)) {
        return {INumericValue::kInvalidNumber, 0};
    }
    return {INumericValue::kValidNumber, value};
}

DtString FormatNumber(double number) {
    char buffer[64];
    std::to_chars_result result{};
    if (number == std::trunc(number) && std::fabs(number) < kLargestPlainWhole) {
        // Adding 0.0 turns a negative zero into zero.
        result = std::to_chars(buffer, buffer + sizeof buffer, number + 0.0, std::chars_format::fixed, 0);
    } else {
        result = std::to_chars(buffer, buffer + sizeof buffer, number);
    }
    return DtString::FromCString(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

}  // namespace vellix
