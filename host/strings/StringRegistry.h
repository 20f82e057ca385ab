// Vellix's string registration: the translations that string-register services registered
// for the current locale, through which view texts are shown.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "resources/FileResources.h"
#include "vx/DtLocaleId.h"
#include "vx/DtString.h"

namespace vellix {

class StringRegistry {
public:
    // Makes this registry the one that RegisterFromStringTableResources reaches, until it ends.
    // It reads the string tables of a file from `loaded` where it finds them there.
    explicit StringRegistry(LoadedResources loaded);
    ~StringRegistry();
    StringRegistry(const StringRegistry&) = delete;
    StringRegistry& operator=(const StringRegistry&) = delete;

    // Registers the translations of the locale from the resource file's string tables,
    // through every locale index of string tables in it. Throws ResourceError on a
    // malformed file.
    void RegisterFromFile(const SysFile& file, const DtLocaleId& locale);
    void Clear();

    // The translation of the text, or the text as stored when it has no key.
    DtString Translate(const DtString& text) const;
    std::size_t Count() const { return fTranslations.size(); }
    // Problems met while the services registered their tables for the current locale, one
    // line each: a malformed table registers nothing, and the other services go on.
    const std::vector<std::string>& Problems() const { return fProblems; }
    void NoteProblem(std::string problem) { fProblems.push_back(std::move(problem)); }

private:
    LoadedResources fLoaded;
    std::map<std::u16string, DtString> fTranslations;
    std::vector<std::string> fProblems;
};

}  // namespace vellix
