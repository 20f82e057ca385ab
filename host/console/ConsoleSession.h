// The Keep Options console's commands on a session: each command line is parsed, run on
// the session, and its result printed as a person reads it.
#pragma once

#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/ConsoleCommands.h"
#include "session/KeepSession.h"
#include "session/KeptStoryLayout.h"

namespace vellix {

// A command that failed or was refused; the message says what and why. Nothing was changed.
// The message is as a terminal may show it (Shown): what a person typed or a story holds
// cannot cut it short or drive the terminal.
class ConsoleError : public std::runtime_error {
public:
    explicit ConsoleError(const std::string& message);
};

struct ConsoleOptions : SessionOptions {
    bool color = false;
    // A script goes on after a failing line; the exit code still tells of it.
    bool keepGoing = false;
    // Commands run before the first line is read, such as selecting and opening the panel.
    std::vector<std::vector<std::string>> startCommands;
};

class ConsoleSession {
public:
    // Loads the plug-ins and the story; throws ConsoleError when the story or the Keep
    // Options plug-in cannot be loaded.
    explicit ConsoleSession(const ConsoleOptions& options);

    // The plug-in libraries that were refused while the session loaded the others, and the
    // string tables that could not be registered, one line each.
    void ReportRefusals(std::ostream& err) const;

    // Runs one command and prints what it did; throws ConsoleError when it fails or is
    // refused.
    CommandResult Execute(const std::vector<std::string>& words, std::ostream& out);

    // The open view as an SVG picture; throws ConsoleError when none is open.
    std::string RenderOpenView();
    // The story flowed through its pages, as an SVG picture.
    std::string RenderLayout();
    // The story flowed through its pages; composed again where the story changed since the
    // last call. Throws ConsoleError when the story cannot be laid out.
    const composer::IncrementalLayout& CurrentLayout();

    // In the order `help` lists them.
    static const std::vector<ConsoleCommand>& Commands();
    KeepSession& Session() { return *fSession; }
    Application& App() { return fSession->App(); }
    Document& CurrentDocument() { return fSession->CurrentDocument(); }

private:
    // Each takes the arguments after the command's name, checked against its usage.
    void Help(const std::vector<std::string>& arguments, std::ostream& out);
    void ListStory(const std::vector<std::string>& arguments, std::ostream& out);
    void Show(const std::vector<std::string>& arguments, std::ostream& out);
    void Layout(const std::vector<std::string>& arguments, std::ostream& out);

    std::unique_ptr<KeepSession> fSession;
    KeptStoryLayout fLayout;
    bool fColor = false;
};

// Prints a session's result: what was done, one line for each change in the story,
// "nothing applied: " and why, and the notes. Throws ConsoleError for a refusal.
void PrintResult(const SessionResult& result, std::ostream& out);

}  // namespace vellix
