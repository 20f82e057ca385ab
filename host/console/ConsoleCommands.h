// The Keep Options console's commands as one table: each command's name, its usage, what it
// does, an example and the handler that runs it. The usage is also the rule for the
// command's arguments, so that `help`, the usage messages and the checks cannot disagree.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace vellix {

class ConsoleSession;

enum class CommandResult {
    kGoOn,
    kQuit,               // quit: the runner asks about unsaved changes
    kQuitWithoutSaving,  // quit!: leaves at once
};

// Runs a command whose arguments fit its usage.
using CommandHandler = CommandResult (*)(ConsoleSession& console, const std::vector<std::string>& arguments,
                                         std::ostream& out);

struct ConsoleCommand {
    std::string_view name;
    // The name and one word for each argument: "[WORD]" is optional, "a|b" takes one of the
    // words given when all are in lower case; a word with a capital (FILE, N|N-M) takes any.
    std::string_view usage;
    std::string_view summary;
    std::string_view example;  // a whole command line
    CommandHandler handler;
    std::string_view alias = {};  // another name that runs the command, not listed by `help`
};

// The command of that name, or also of that alias; null for none.
const ConsoleCommand* FindCommand(const std::vector<ConsoleCommand>& commands, std::string_view name, bool byAlias);

// Throws ConsoleError "usage: ..." unless the arguments fit the usage; the usage names the
// command as it was typed.
void CheckArguments(const ConsoleCommand& command, std::string_view typed, const std::vector<std::string>& arguments);

}  // namespace vellix
