/*
 * Collects named integer constants from C++ headers line by line, without parsing the language.
 * Lines that do not begin with an inline constexpr are skipped; one that does must match the full
 * pattern, or reading stops with a CompileError, so an unusual definition is not lost silently.
 * Define keeps the results twice: in a map that serves Find, and in a list ordered by first
 * appearance.
 */
#include "vxrc/SymbolTable.h"

#include <regex>

#include "vxrc/FileIO.h"
#include "vxrc/Literals.h"

namespace vxrc {

namespace {
// Group 1 is the type, 2 the name and 3 the literal; ReadHeaderText depends on these numbers. The
// pattern is static so that it is compiled once.
const std::regex& DefinitionPattern() {
    static const std::regex pattern(
        R"(^\s*inline\s+constexpr\s+([A-Za-z_]\w*(?:::[A-Za-z_]\w*)*)\s+([A-Za-z_]\w*)\s*=\s*(\w+)\s*;\s*(?://.*)?$)");
    return pattern;
}

const std::regex& DefinitionStart() {
    static const std::regex start(R"(^\s*inline\s+constexpr\b)");
    return start;
}

int ColumnOf(std::ptrdiff_t position) { return static_cast<int>(position) + 1; }
}  // namespace

void SymbolTable::ReadHeader(const std::filesystem::path& header) {
    ReadHeaderText(header.string(), ReadTextFile(header));
}

void SymbolTable::ReadHeaderText(const std::string& fileName, std::string_view text) {
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        // On a last line without a newline this is npos: substr takes the rest, and remove_prefix
        // then empties the text, which ends the loop.
        const std::size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();

        if (!std::regex_search(line, DefinitionStart())) continue;
        const SourceLocation lineStart{fileName, lineNumber, ColumnOf(line.find_first_not_of(" \t"))};
        std::smatch match;
        if (!std::regex_match(line, match, DefinitionPattern())) {
            throw CompileError(lineStart, "expected 'inline constexpr <Type> <kName> = <literal>;'");
        }
        const SourceLocation literalAt{fileName, lineNumber, ColumnOf(match.position(3))};
        const std::string literal = match.str(3);
        const auto value = ParseIntegerLiteral(literal);
        // The pattern lets a word such as kOther through as the literal; it is refused here, so a
        // constant cannot be defined by another.
        if (!value || *value < 0) {
            throw CompileError(literalAt, "'" + literal + "' is not a decimal or 0x literal of at most 32 bits");
        }
        Define({match.str(1), match.str(2), static_cast<std::uint32_t>(*value)},
               {fileName, lineNumber, ColumnOf(match.position(2))});
    }
}

// Repeating a name with the same value is accepted and changes nothing, so two headers may both
// define it. A different value throws with both places.
void SymbolTable::Define(const Definition& definition, const SourceLocation& where) {
    const std::string& name = definition.name;
    // When the name exists, try_emplace leaves its entry untouched, so the iterator still gives
    // the first value and place.
    const auto [it, inserted] = fSymbols.try_emplace(name, Symbol{definition.value, where});
    if (inserted) {
        fDefinitions.push_back(definition);
    } else if (it->second.value != definition.value) {
        throw CompileError(where, name + " = " + std::to_string(definition.value) + " contradicts " + name + " = " +
                                      std::to_string(it->second.value) + " at " + it->second.where.ToString());
    }
}

std::optional<std::uint32_t> SymbolTable::Find(std::string_view name) const {
    const auto it = fSymbols.find(name);
    if (it == fSymbols.end()) return std::nullopt;
    return it->second.value;
}

}  // namespace vxrc
