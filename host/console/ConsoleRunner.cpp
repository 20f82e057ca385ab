#include "console/ConsoleRunner.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "characters/TerminalText.h"
#include "console/CommandLine.h"
#include "console/LineSource.h"
#include "platform/Interrupts.h"
#include "platform/LineEditing.h"

namespace vellix {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

constexpr const char* kUnsavedQuestion = "Unsaved changes: `save` them, or `quit` again to leave without saving.\n";
// What failed, as a terminal may show it; memory that ran out says so in a person's words.
std::string Told(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error)) return "not enough memory: the line was not run";
    return ShownLines(error.what());
}

constexpr const char* kInterruptHint = "(Ctrl-C again at an empty prompt, or `quit`, ends the session.)\n";

}  // namespace

int RunConsole(const ConsoleOptions& options, const std::optional<std::filesystem::path>& script, std::istream& in,
               std::ostream& out, std::ostream& err) {
    // A script is read line by line, as standard input is, so a pipe or a device serves;
    // a directory would read as no lines at all.
    std::ifstream scriptFile;
    if (script) {
        std::error_code error;
        if (std::filesystem::is_directory(*script, error)) {
            err << "vellix: " << Shown(script->string()) << ": cannot open the script: it is a directory\n";
            return 1;
        }
        errno = 0;
        scriptFile.open(*script);
        if (!scriptFile) {
            err << "vellix: " << Shown(script->string())
                << ": cannot open the script: " << (errno != 0 ? std::strerror(errno) : "the system gave no reason")
                << '\n';
            return 1;
        }
    }
    const bool interactive = !script && &in == &std::cin && IsTerminal(StandardStream::kInput);
    const std::unique_ptr<LineSource> lines =
        interactive ? MakeTerminalLines() : MakeStreamLines(script ? scriptFile : in, !script && &in == &std::cin);
    const std::string source = script ? Shown(script->string()) : "standard input";

    std::unique_ptr<ConsoleSession> session;
    try {
        session = std::make_unique<ConsoleSession>(options);
    } catch (const ConsoleError& error) {
        err << "vellix: " << ShownLines(error.what()) << '\n';
        return 1;
    }
    session->ReportRefusals(err);
    if (interactive) {
        out << "Keep Options console on \"" << Shown(session->CurrentDocument().GetName())
            << "\". Type 'help' for the commands, 'quit' to end.\n";
    }
    try {
        for (const auto& command : options.startCommands) session->Execute(command, out);
    } catch (const std::exception& error) {
        err << "vellix: " << Told(error) << '\n';
        return 1;
    }

    // At a terminal, Ctrl-C stops the command that runs, and the session goes on.
    std::optional<InterruptHandling> interrupts;
    if (interactive) interrupts.emplace();
    bool refused = false;
    bool asked = false;
    int interruptsInARow = 0;
    for (std::size_t number = 1;; ++number) {
        CommandResult result = CommandResult::kQuit;
        SourceLine line;
        try {
            line = lines->Next();
        } catch (const std::bad_alloc&) {
            line.kind = SourceLine::Kind::kUnreadable;
            line.reason = "not enough memory to read it";
        }
        interruptsInARow = line.kind == SourceLine::Kind::kInterrupted ? interruptsInARow + 1 : 0;
        if (line.kind == SourceLine::Kind::kInterrupted) {
            // The second in a row ends the session as `quit` does.
            if (interruptsInARow < 2) {
                out << kInterruptHint << std::flush;
                continue;
            }
            interruptsInARow = 0;
        } else if (line.kind == SourceLine::Kind::kLine || line.kind == SourceLine::Kind::kTooLong) {
            // A script saved with a byte order mark starts with it.
            if (number == 1 && line.text.starts_with(kByteOrderMark)) line.text.erase(0, kByteOrderMark.size());
            try {
                if (line.kind == SourceLine::Kind::kTooLong) {
                    throw ConsoleError("the line has " + std::to_string(line.length) +
                                       " bytes; a command line has at most " + std::to_string(kMaxCommandLine));
                }
                result = session->Execute(SplitCommandLine(line.text), out);
                ForgetInterrupt();
            } catch (const std::exception& error) {
                ForgetInterrupt();
                out.flush();
                const std::string message = Told(error);
                if (interactive) {
                    out << "error: " << message << '\n';
                    continue;
                }
                err << "vellix: " << source << ":" << number << ": " << message << '\n';
                if (!options.keepGoing) return 1;
                refused = true;
                continue;
            }
        } else if (line.kind == SourceLine::Kind::kUnreadable) {
            // The rest of the script, its save among it, is lost: no end of input, a failure.
            err << "vellix: " << source << ":" << number << ": cannot read the line: " << line.reason << '\n';
            refused = true;
        } else if (interactive) {
            out << '\n';
        }
        // Output that cannot be written is lost: stop before running more on it.
        if (!out.flush()) return 1;
        if (result == CommandResult::kGoOn) {
            asked = false;
            continue;
        }
        if (result == CommandResult::kQuit && session->Session().HasUnsavedChanges()) {
            if (interactive && !asked) {
                out << kUnsavedQuestion;
                asked = true;
                continue;
            }
            if (!interactive) err << "vellix: the story's unsaved changes are lost; `save` them, or end with `quit!`\n";
        }
        break;
    }
    return refused ? 1 : 0;
}

}  // namespace vellix
