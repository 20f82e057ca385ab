// The IDs that the C++ headers define, by name, so that sources write each number only once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vxrc/CompileError.h"

namespace vxrc {

// One ID as a header defines it: "inline constexpr ClassID kKeepDialogBoss = 0x4E02;".
struct Definition {
    std::string type;  // as written: "ClassID", "std::uint32_t", ...
    std::string name;
    std::uint32_t value = 0;
};

class SymbolTable {
public:
    // Reads every line of the form "inline constexpr <Type> <kName> = <literal>;" (a trailing
    // // comment allowed). Any other line that starts with "inline constexpr" is an error, so
    // that no ID slips past the compiler unnoticed; all other lines are ignored.
    void ReadHeader(const std::filesystem::path& header);
    void ReadHeaderText(const std::string& fileName, std::string_view text);

    // Defining a name again with the same value is allowed; with another value it is an error.
    void Define(const Definition& definition, const SourceLocation& where);

    std::optional<std::uint32_t> Find(std::string_view name) const;
    // Every name once, in the order the headers first define them.
    const std::vector<Definition>& Definitions() const { return fDefinitions; }

private:
    struct Symbol {
        std::uint32_t value;
        SourceLocation where;
    };
    std::map<std::string, Symbol, std::less<>> fSymbols;
    std::vector<Definition> fDefinitions;
};

}  // namespace vxrc
