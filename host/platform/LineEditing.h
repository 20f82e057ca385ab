// Reading commands at a terminal: with line editing and a history of the session's lines
// where the system has a line editor, as plain lines otherwise.
#pragma once

#include <string>

namespace vellix {

enum class StandardStream { kInput, kOutput };

// True when the stream is a terminal rather than a file or a pipe.
bool IsTerminal(StandardStream stream);

struct EditedLine {
    enum class Kind {
        kLine,
        kEnd,          // the end of the input (Ctrl-D on an empty line)
        kInterrupted,  // Ctrl-C on an empty line (on Windows, on any line, which it drops)
    };
    Kind kind = Kind::kEnd;
    std::string text;
};

// Shows the prompt and reads one line, keeping it in the history. Under an
// InterruptHandling, Ctrl-C drops the line being typed and asks again, as a shell does; on
// an empty line it is told.
EditedLine ReadEditedLine(const char* prompt);

}  // namespace vellix
