// The locales Vellix runs in: thirteen locale codes, and the language names of the twelve
// that have one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vx/Types.h"

namespace vellix {

struct LocaleInfo {
    LocaleCode code;
    std::string_view language;  // empty for the code that has no language of its own
};

const std::vector<LocaleInfo>& KnownLocales();

// A locale code ("11") or a language name ("Italian", any case). English is code 1.
std::optional<LocaleCode> ParseLocale(std::string_view text);

// "11 (Italian)"; "5 (English texts)" for the code without a language of its own; the bare
// number of a code Vellix does not know.
std::string DescribeLocale(LocaleCode code);

// The locale as a person picks it from a list, each told apart from the others by what it
// is: "Italian (locale 11)", "English (locale 2, another English locale)", "English texts
// (locale 5, no language of its own)"; the bare number of a code Vellix does not know.
std::string PersonLocaleName(LocaleCode code);

}  // namespace vellix
