#include "platform/LineEditing.h"

#ifdef _WIN32
#include <io.h>

#include <cstdio>
#include <iostream>
#else
#include <readline/history.h>
#include <readline/readline.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#endif

namespace vellix {

#ifdef _WIN32

bool IsTerminal(StandardStream stream) {
    return _isatty(_fileno(stream == StandardStream::kInput ? stdin : stdout)) != 0;
}

// The system's console edits the line itself and keeps its own history.
std::optional<std::string> ReadEditedLine(const char* prompt) {
    std::cout << prompt << std::flush;
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

#else

bool IsTerminal(StandardStream stream) {
    return isatty(stream == StandardStream::kInput ? STDIN_FILENO : STDOUT_FILENO) != 0;
}

std::optional<std::string> ReadEditedLine(const char* prompt) {
    std::unique_ptr<char, decltype(&std::free)> read(readline(prompt), &std::free);
    if (!read) return std::nullopt;
    std::string line = read.get();
    if (!line.empty()) add_history(read.get());
    return line;
}

#endif

}  // namespace vellix
