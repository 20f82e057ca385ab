/*
 * Turns locale codes into texts and texts back into codes by searching one fixed table in its
 * order. Where two codes share a language, the earlier entry answers for the name, and the later
 * one is described to a person as another of that language.
 */
#include "strings/Locales.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vellix {

const std::vector<LocaleInfo>& KnownLocales() {
    static const std::vector<LocaleInfo> locales = {
        {1, "English"},  {2, "English"},    {3, "German"},  {4, "French"}, {5, ""},
        {6, "Spanish"},  {7, "Portuguese"}, {8, "Swedish"}, {9, "Danish"}, {10, "Dutch"},
        {11, "Italian"}, {12, "Norwegian"}, {13, "Finnish"}};
    return locales;
}

std::optional<LocaleCode> ParseLocale(std::string_view text) {
    LocaleCode code = 0;
    // Only a text that is a number to its end counts as a code: "11" does, while "11x", an empty
    // text or a number too large for the type goes on to the names.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (error == std::errc() && end == text.data() + text.size()) {
        const auto& locales = KnownLocales();
        const bool known =
            std::any_of(locales.begin(), locales.end(), [&](const LocaleInfo& l) { return l.code == code; });
        // A number outside the table ends the search, without a try at the names.
        return known ? std::optional<LocaleCode>(code) : std::nullopt;
    }
    auto sameName = [&](std::string_view name) {
        // Without the first check, an empty text would match the entry that has no language.
        return !name.empty() && name.size() == text.size() &&
               std::equal(name.begin(), name.end(), text.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (const LocaleInfo& locale : KnownLocales()) {
        if (sameName(locale.language)) return locale.code;
    }
    return std::nullopt;
}

std::string DescribeLocale(LocaleCode code) {
    for (const LocaleInfo& locale : KnownLocales()) {
        if (locale.code != code) continue;
        if (locale.language.empty()) return std::to_string(code) + " (English texts)";
        return std::to_string(code) + " (" + std::string(locale.language) + ")";
    }
    return std::to_string(code);
}

std::string PersonLocaleName(LocaleCode code) {
    const auto& locales = KnownLocales();
    const auto known =
        std::find_if(locales.begin(), locales.end(), [&](const LocaleInfo& l) { return l.code == code; });
    if (known == locales.end()) return std::to_string(code);
    const std::string number = "locale " + std::to_string(code);
    if (known->language.empty()) return "English texts (" + number + ", no language of its own)";
    const std::string language(known->language);
    // Only the entries before this one count, so code 1 stays plain "English (locale 1)" while
    // code 2 finds code 1 ahead of it.
    const bool another =
        std::any_of(locales.begin(), known, [&](const LocaleInfo& l) { return l.language == language; });
    return language + " (" + number + (another ? ", another " + language + " locale)" : ")");
}

}  // namespace vellix
