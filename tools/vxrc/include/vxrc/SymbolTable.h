// The IDs that the C++ headers define, by name, so that sources write each number only once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "vxrc/CompileError.h"

namespace vxrc {

class SymbolTable {
public:
    // Reads every line of the form "inline constexpr <Type> <kName> = <literal>;" (a trailing
    // // comment allowed). Any other line that starts with "inline constexpr" is an error, so
    // that no ID slips past the compiler unnoticed; all other lines are ignored.
    void ReadHeader(const std::filesystem::path& header);
    void ReadHeaderText(const std::string& fileName, std::string_view text);

    // Defining a name again with the same value is allowed; with another value it is an error.
    void Define(const std::string& name, std::uint32_t value, const SourceLocation& where);

    std::optional<std::uint32_t> Find(std::string_view name) const;

private:
    struct Symbol {
        std::uint32_t value;
        SourceLocation where;
    };
    std::map<std::string, Symbol, std::less<>> fSymbols;
};

}  // namespace vxrc
