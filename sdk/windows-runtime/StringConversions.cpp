// std::to_string, which libc++'s headers declare and its compiled library defines: the
// standard gives each overload as the C runtime's formatting of the value.
#include <stdio.h>

#include <string>

namespace {
template <typename Value>
std::string Formatted(const char* format, Value value) {
    char text[64];
    const int length = snprintf(text, sizeof text, format, value);
    return std::string(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}
}  // namespace

_LIBCPP_BEGIN_NAMESPACE_STD
string to_string(int value) { return Formatted("%d", value); }
string to_string(unsigned value) { return Formatted("%u", value); }
string to_string(long value) { return Formatted("%ld", value); }
string to_string(unsigned long value) { return Formatted("%lu", value); }
string to_string(long long value) { return Formatted("%lld", value); }
string to_string(unsigned long long value) { return Formatted("%llu", value); }
string to_string(float value) { return Formatted("%f", static_cast<double>(value)); }
string to_string(double value) { return Formatted("%f", value); }
string to_string(long double value) { return Formatted("%Lf", value); }
_LIBCPP_END_NAMESPACE_STD
