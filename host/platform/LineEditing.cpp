#include "platform/LineEditing.h"

#include "platform/Interrupts.h"

#ifdef _WIN32
#include <io.h>

#include <cstdio>
#include <iostream>
#else
#include <poll.h>
#include <readline/history.h>
#include <readline/readline.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#endif

namespace vellix {

#ifdef _WIN32

bool IsTerminal(StandardStream stream) {
    return _isatty(_fileno(stream == StandardStream::kInput ? stdin : stdout)) != 0;
}

// The system's console edits the line itself and keeps its own history; Ctrl-C ends the
// reading of the line, whatever it held.
EditedLine ReadEditedLine(const char* prompt) {
    EditedLine line;
    std::cout << prompt << std::flush;
    if (std::getline(std::cin, line.text)) {
        if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
        line.kind = EditedLine::Kind::kLine;
    } else if (interrupts::TakeInterrupt()) {
        std::cin.clear();
        std::cout << '\n';
        line.kind = EditedLine::Kind::kInterrupted;
    }
    return line;
}

#else

bool IsTerminal(StandardStream stream) {
    return isatty(stream == StandardStream::kInput ? STDIN_FILENO : STDOUT_FILENO) != 0;
}

namespace {

bool gInterruptedOnEmptyLine = false;

// Readline's key reader, which waits for a key and for Ctrl-C at once: Ctrl-C drops the line
// being typed and shows the prompt again; on an empty line it ends the reading.
int ReadKey(FILE* stream) {
    while (true) {
        const int interrupt = interrupts::ReadableOnInterrupt();
        pollfd ready[2] = {{fileno(stream), POLLIN, 0}, {interrupt, POLLIN, 0}};
        if (poll(ready, interrupt >= 0 ? 2 : 1, -1) < 0) {
            if (errno == EINTR) continue;
            return EOF;
        }
        if (interrupt >= 0 && (ready[1].revents & POLLIN)) {
            interrupts::TakeInterrupt();
            if (rl_end == 0) {
                gInterruptedOnEmptyLine = true;
                return '\n';
            }
            rl_replace_line("", 0);
            rl_crlf();
            rl_on_new_line();
            rl_redisplay();
            continue;
        }
        unsigned char key = 0;
        const ssize_t got = read(fileno(stream), &key, 1);
        if (got == 1) return key;
        if (got < 0 && errno == EINTR) continue;
        return EOF;
    }
}

}  // namespace

EditedLine ReadEditedLine(const char* prompt) {
    // The console's InterruptHandling takes Ctrl-C; readline's own handlers would end the program.
    rl_catch_signals = 0;
    rl_getc_function = ReadKey;
    gInterruptedOnEmptyLine = false;
    std::unique_ptr<char, decltype(&std::free)> read(readline(prompt), &std::free);
    EditedLine line;
    if (!read) return line;
    if (gInterruptedOnEmptyLine) {
        line.kind = EditedLine::Kind::kInterrupted;
        return line;
    }
    line.kind = EditedLine::Kind::kLine;
    line.text = read.get();
    if (!line.text.empty()) add_history(read.get());
    return line;
}

#endif

}  // namespace vellix
