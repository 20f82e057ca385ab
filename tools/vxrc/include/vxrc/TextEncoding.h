// The text forms of the resources: sources are UTF-8; resources store Windows code page
// 1252 (8-bit texts) or UTF-16 (version resource).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vxrc {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
std::optional<std::u32string> DecodeUtf8(std::string_view text);

// The code page 1252 byte of a character, or nothing when the code page lacks it.
std::optional<std::uint8_t> Cp1252Byte(char32_t character);

std::u16string ToUtf16(std::u32string_view text);

}  // namespace vxrc
