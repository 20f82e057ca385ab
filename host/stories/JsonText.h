// A text as a JSON string, appended to what is being written: the text quoted, with the
// escapes a JSON dump makes (\" \\ \b \f \n \r \t, \u00XX for other control characters) and
// UTF-8 left as it is; and a whole number as a dump writes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vellix {

// Well-formed UTF-8: no stray or missing continuation byte, no overlong form, no surrogate,
// nothing beyond U+10FFFF.
bool IsUtf8(std::string_view text);

// Throws what nlohmann::json's dump throws when the text is not UTF-8.
void AppendJsonString(std::string& out, std::string_view text);
void AppendJsonNumber(std::string& out, std::int32_t number);

}  // namespace vellix
