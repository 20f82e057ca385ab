/*
 * Runs the command that writes the IDs of C++ headers as a table in C++ source. RunIdTable lets
 * Parse fill an Options, reads the headers in the order given into one symbol table, builds the
 * whole source text in memory and only then replaces the output file. Usage errors return as text
 * and later failures arrive as exceptions; either way one message goes to err and the exit code is
 * 1.
 */
#include "vxrc/IdTableCommand.h"

#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <span>

#include "vxrc/FileIO.h"
#include "vxrc/IdTableSource.h"

namespace vxrc {

namespace {
constexpr const char* kUsage =
    "usage: vxrc ids --cpp OUT.cpp --name FUNCTION --include HEADER IDHEADER [IDHEADER ...]\n"
    "\n"
    "Writes the IDs that the ID headers define as a C++ table, read with the same rules as\n"
    "--ids reads them when compiling resources.\n"
    "  --cpp OUT.cpp     the file to write; it is replaced only when every header reads\n"
    "  --name FUNCTION   the function that returns the table, with its namespace\n"
    "                    (vellix::PublishedIdTable)\n"
    "  --include HEADER  the header that declares the function and IdTableEntry\n"
    "  --help            print this text\n";

struct Options {
    std::string output;
    IdTableNames names;
    std::vector<std::filesystem::path> headers;
};

// Accepts identifiers joined by "::", such as vellix::PublishedIdTable. A leading or trailing
// "::", a space or a parenthesis is refused, because the name has to stand in a function
// definition.
bool IsQualifiedName(const std::string& name) {
    static const std::regex pattern(R"(^[A-Za-z_]\w*(?:::[A-Za-z_]\w*)*$)");
    return std::regex_match(name, pattern);
}

// Returns the message of a usage error, if any.
std::optional<std::string> Parse(const std::vector<std::string>& arguments, Options& options) {
    // Maps each option to the string in options that receives its value, so the loop below treats
    // all three alike. The pointers stay valid because options outlives the map.
    const std::map<std::string, std::string*> values = {
        {"--cpp", &options.output}, {"--name", &options.names.function}, {"--include", &options.names.declaringHeader}};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (const auto option = values.find(argument); option != values.end()) {
            if (i + 1 == arguments.size()) return argument + " needs a value";
            // An empty string means that the option has not been seen yet.
            if (!option->second->empty()) return argument + " is given twice";
            *option->second = arguments[++i];
            // An empty value is refused at once; otherwise the option would still look unseen and
            // could be given again.
            if (option->second->empty()) return argument + " needs a value";
        } else if (argument.starts_with('-')) {
            return "unknown option '" + argument + "'";
        } else {
            options.headers.emplace_back(argument);
        }
    }
    if (options.output.empty()) return "no output file given (--cpp)";
    if (options.names.function.empty()) return "no function name given (--name)";
    if (!IsQualifiedName(options.names.function)) return "'" + options.names.function + "' is no C++ function name";
    if (options.names.declaringHeader.empty()) return "no declaring header given (--include)";
    // Neither character can stand inside the quoted name of an include directive.
    if (options.names.declaringHeader.find_first_of("\"\n") != std::string::npos) {
        return "the header name '" + options.names.declaringHeader + "' holds a quote or a line break";
    }
    if (options.headers.empty()) return "no ID header given";
    return std::nullopt;
}
}  // namespace

int RunIdTable(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.size() == 1 && arguments.front() == "--help") {
        out << kUsage;
        return 0;
    }
    Options options;
    if (const auto usageError = Parse(arguments, options)) {
        err << "vxrc ids: " << *usageError << " (see vxrc ids --help)\n";
        return 1;
    }
    try {
        SymbolTable symbols;
        for (const auto& header : options.headers) symbols.ReadHeader(header);
        // The text is complete before the output is touched, so a header that fails to read leaves
        // an existing file as it was. It also has to outlive the write, since the span below only
        // points into it.
        const std::string source = IdTableSource(symbols, options.names);
        WriteFileAtomically(options.output,
                            std::span(reinterpret_cast<const std::uint8_t*>(source.data()), source.size()));
        return 0;
    } catch (const std::exception& error) {
        err << "vxrc: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace vxrc
