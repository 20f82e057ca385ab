// Reading commands at a terminal: with line editing and a history of the session's lines
// where the system has a line editor, as plain lines otherwise.
#pragma once

#include <optional>
#include <string>

namespace vellix {

enum class StandardStream { kInput, kOutput };

// True when the stream is a terminal rather than a file or a pipe.
bool IsTerminal(StandardStream stream);

// Shows the prompt and reads one line, keeping it in the history; nothing at the end of the
// input. Ctrl-C drops the line being typed and asks again, as a shell does.
std::optional<std::string> ReadEditedLine(const char* prompt);

}  // namespace vellix
