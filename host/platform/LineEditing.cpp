#include "platform/LineEditing.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <iostream>
#else
#include <fcntl.h>
#include <poll.h>
#include <readline/history.h>
#include <readline/readline.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "io/FileDescriptor.h"
#endif

namespace vellix {

#ifdef _WIN32

bool IsTerminal(StandardStream stream) {
    return _isatty(_fileno(stream == StandardStream::kInput ? stdin : stdout)) != 0;
}

namespace {

std::atomic<bool> gInterrupted{false};

// Ctrl-C ends the line being read, not the program.
BOOL WINAPI NoteInterrupt(DWORD event) {
    if (event != CTRL_C_EVENT) return FALSE;
    gInterrupted = true;
    return TRUE;
}

}  // namespace

// The system's console edits the line itself and keeps its own history.
std::optional<std::string> ReadEditedLine(const char* prompt) {
    static const bool handling = SetConsoleCtrlHandler(NoteInterrupt, TRUE) != 0;
    std::string line;
    while (true) {
        gInterrupted = false;
        std::cout << prompt << std::flush;
        if (std::getline(std::cin, line)) break;
        if (!handling || !gInterrupted.exchange(false)) return std::nullopt;
        std::cin.clear();
        std::cout << '\n';
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

#else

bool IsTerminal(StandardStream stream) {
    return isatty(stream == StandardStream::kInput ? STDIN_FILENO : STDOUT_FILENO) != 0;
}

namespace {

// Ctrl-C writes a byte here, so that the key reader, waiting for the terminal and this
// pipe at once, hears of it whenever it comes.
int gInterruptPipe[2] = {-1, -1};

void NoteInterrupt(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(gInterruptPipe[1], &byte, 1);
}

// Readline's key reader: Ctrl-C drops the line being typed and shows the prompt again.
int ReadKey(FILE* stream) {
    while (true) {
        pollfd ready[2] = {{fileno(stream), POLLIN, 0}, {gInterruptPipe[0], POLLIN, 0}};
        if (poll(ready, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return EOF;
        }
        if (ready[1].revents & POLLIN) {
            char drained[16];
            while (read(gInterruptPipe[0], drained, sizeof drained) > 0) {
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

// While a line is read, Ctrl-C reaches the key reader instead of ending the program.
class InterruptCancelsLine {
public:
    InterruptCancelsLine() {
        int ends[2] = {-1, -1};
        if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return;
        fReadEnd = FileDescriptor(ends[0]);
        fWriteEnd = FileDescriptor(ends[1]);
        gInterruptPipe[0] = ends[0];
        gInterruptPipe[1] = ends[1];
        rl_catch_signals = 0;
        rl_getc_function = ReadKey;
        struct sigaction interrupt {};
        interrupt.sa_handler = NoteInterrupt;
        sigemptyset(&interrupt.sa_mask);
        interrupt.sa_flags = SA_RESTART;
        sigaction(SIGINT, &interrupt, &fPrevious);
        fCatching = true;
    }
    ~InterruptCancelsLine() {
        if (!fCatching) return;
        sigaction(SIGINT, &fPrevious, nullptr);
        rl_getc_function = rl_getc;
        // The ends close after this, once nothing reaches them any more.
        gInterruptPipe[0] = gInterruptPipe[1] = -1;
    }
    InterruptCancelsLine(const InterruptCancelsLine&) = delete;
    InterruptCancelsLine& operator=(const InterruptCancelsLine&) = delete;

private:
    FileDescriptor fReadEnd;
    FileDescriptor fWriteEnd;
    struct sigaction fPrevious {};
    bool fCatching = false;
};

}  // namespace

std::optional<std::string> ReadEditedLine(const char* prompt) {
    const InterruptCancelsLine interrupts;
    std::unique_ptr<char, decltype(&std::free)> read(readline(prompt), &std::free);
    if (!read) return std::nullopt;
    std::string line = read.get();
    if (!line.empty()) add_history(read.get());
    return line;
}

#endif

}  // namespace vellix
