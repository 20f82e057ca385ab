/*
 * Runs the command line of the resource compiler. RunVxrc first branches off the "ids" command and
 * the help text, then lets Parse fill an Options, and finally compiles and writes the output.
 * Parse hands a usage error back as text, while compiling and writing report theirs by exception;
 * both end as one message on err and exit code 1.
 */
#include "vxrc/CommandLine.h"

#include <exception>
#include <filesystem>
#include <optional>

#include "io/FileReplacement.h"
#include "vxrc/Compiler.h"
#include "vxrc/FileIO.h"
#include "vxrc/IdTableCommand.h"

namespace vxrc {

namespace {
constexpr const char* kUsage =
    "usage: vxrc --ids HEADER [--ids HEADER ...] [--format vxrsrc|res] -o OUT SOURCE.yaml [SOURCE.yaml ...]\n"
    "\n"
    "Compiles YAML resource sources into one resource container.\n"
    "  --ids HEADER  a C++ header whose 'inline constexpr <Type> <kName> = <literal>;' lines\n"
    "                define the symbols that the sources may use in place of numbers\n"
    "  --format F    vxrsrc (the default): the container that Linux plug-ins carry in a section;\n"
    "                res: the .res file that windres turns into a Windows resource section\n"
    "  -o OUT        the file to write; it is replaced only when compiling succeeds\n"
    "  --help        print this text\n"
    "\n"
    "vxrc ids ... writes the IDs of the headers as a C++ table (see vxrc ids --help).\n";

// The output and the form stay empty until their option is seen. Parse can thus tell a repeated
// option from a first one, even when --format names the default form.
struct Options {
    std::vector<std::filesystem::path> idHeaders;
    std::optional<std::filesystem::path> output;
    std::optional<OutputForm> form;
    std::vector<std::filesystem::path> sources;
};

// Returns the message of a usage error, if any.
std::optional<std::string> Parse(const std::vector<std::string>& arguments, Options& options) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--format") {
            if (i + 1 == arguments.size()) return "--format needs vxrsrc or res";
            const std::string& value = arguments[++i];
            if (options.form) return "--format is given twice";
            if (value == "vxrsrc") {
                options.form = OutputForm::kContainer;
            } else if (value == "res") {
                options.form = OutputForm::kResFile;
            } else {
                return "unknown format '" + value + "': expected vxrsrc or res";
            }
        } else if (argument == "--ids" || argument == "-o") {
            if (i + 1 == arguments.size()) return argument + " needs a file name";
            // The next argument is the value even when it starts with a dash: "-o -x.res" names
            // the output -x.res.
            const std::string& value = arguments[++i];
            if (argument == "--ids") {
                options.idHeaders.emplace_back(value);
            } else if (options.output) {
                return "-o is given twice";
            } else {
                options.output = value;
            }
        } else if (argument.starts_with('-')) {
            // A source whose name starts with a dash ends up here too, so it has to be written
            // with a path, such as ./-a.yaml.
            return "unknown option '" + argument + "'";
        } else {
            options.sources.emplace_back(argument);
        }
    }
    if (options.idHeaders.empty()) return "no --ids header given";
    if (!options.output) return "no output file given (-o)";
    if (options.sources.empty()) return "no source given";
    return std::nullopt;
}
}  // namespace

int RunVxrc(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    // Only the first argument selects the command; in a later place "ids" is an ordinary file
    // name.
    if (!arguments.empty() && arguments.front() == "ids") {
        return RunIdTable({arguments.begin() + 1, arguments.end()}, out, err);
    }
    // Help is recognised only as the sole argument; beside others, Parse gives it no special
    // treatment.
    if (arguments.size() == 1 && arguments.front() == "--help") {
        out << kUsage;
        return 0;
    }
    Options options;
    if (const auto usageError = Parse(arguments, options)) {
        err << "vxrc: " << *usageError << " (see vxrc --help)\n";
        return 1;
    }
    try {
        // Compile finishes before WriteFileAtomically is entered, so a fault in a header or source
        // leaves an existing output as it was. Removed leftovers are only noted on err; the exit
        // code stays 0.
        for (const auto& leftover : WriteFileAtomically(
                 *options.output,
                 Compile(options.idHeaders, options.sources, options.form.value_or(OutputForm::kContainer)))) {
            err << "vxrc: " << vellix::RemovedLeftoverNote(leftover) << "\n";
        }
        return 0;
    } catch (const std::exception& error) {
        err << "vxrc: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace vxrc
