/*
 * A usage text is parsed into one rule per argument each time a command is checked, and the typed
 * arguments are matched to the rules by position. Lookup and check are separate steps: the caller
 * finds the command first, then checks its arguments before it runs the handler.
 */
#include "console/ConsoleCommands.h"

#include <algorithm>

#include "console/ConsoleSession.h"

namespace vellix {
namespace {

struct ArgumentRule {
    bool optional = false;
    std::vector<std::string_view> choices;  // empty: any word
};

std::vector<ArgumentRule> RulesOf(std::string_view usage) {
    std::vector<ArgumentRule> rules;
    std::size_t start = usage.find(' ');
    while (start != std::string_view::npos) {
        const std::size_t end = usage.find(' ', start + 1);
        std::string_view word = usage.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
        start = end;
        ArgumentRule rule;
        if (word.size() >= 2 && word.front() == '[' && word.back() == ']') {
            rule.optional = true;
            word = word.substr(1, word.size() - 2);
        }
        // One capital makes the whole word free: N|N-M|N,M,...|all|none takes any text and leaves
        // it to the handler, while [--json] yields the single choice --json.
        const bool literal = std::none_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        while (literal && !word.empty()) {
            const std::size_t bar = word.find('|');
            rule.choices.push_back(word.substr(0, bar));
            word = bar == std::string_view::npos ? std::string_view() : word.substr(bar + 1);
        }
        rules.push_back(rule);
    }
    return rules;
}

// Optional words must follow the required ones in a usage, since arguments are matched from the
// left and a lone argument is held against the first rule.
bool Fits(const std::vector<ArgumentRule>& rules, const std::vector<std::string>& arguments) {
    const auto required = std::count_if(rules.begin(), rules.end(), [](const ArgumentRule& r) { return !r.optional; });
    if (arguments.size() < static_cast<std::size_t>(required) || arguments.size() > rules.size()) return false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto& choices = rules[i].choices;
        if (!choices.empty() && std::find(choices.begin(), choices.end(), arguments[i]) == choices.end()) return false;
    }
    return true;
}

}  // namespace

const ConsoleCommand* FindCommand(const std::vector<ConsoleCommand>& commands, std::string_view name, bool byAlias) {
    const auto found = std::find_if(commands.begin(), commands.end(), [&](const ConsoleCommand& command) {
        return command.name == name || (byAlias && !command.alias.empty() && command.alias == name);
    });
    // Points into `commands`, so it holds only while that vector is unchanged.
    return found == commands.end() ? nullptr : &*found;
}

void CheckArguments(const ConsoleCommand& command, std::string_view typed, const std::vector<std::string>& arguments) {
    if (Fits(RulesOf(command.usage), arguments)) return;
    // Relies on the usage beginning with the command's name, which is swapped for the typed one:
    // exit with an extra word gives "usage: exit".
    throw ConsoleError("usage: " + std::string(typed) + std::string(command.usage.substr(command.name.size())));
}

}  // namespace vellix
