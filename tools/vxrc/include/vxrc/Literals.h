// Number literals as the ID headers and the sources write them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vxrc {

// Decimal without leading zeros (C++ would read 0755 as octal) or 0x hexadecimal, at most
// 0xFFFFFFFF in magnitude, optionally after a minus sign.
std::optional<std::int64_t> ParseIntegerLiteral(std::string_view text);

// An integer literal or a finite decimal number such as 5.0, -3 or 1.5e2.
std::optional<double> ParseRealLiteral(std::string_view text);

// A C++ identifier: where a source has one in place of a number, it names a symbol.
bool IsIdentifier(std::string_view text);

}  // namespace vxrc
