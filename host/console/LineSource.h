// Where the console's command lines come from: a person at a terminal, with line editing, or
// a script or a pipe read line by line. A line is held to its limit as it is read, so that an
// endless line never stands in memory, and a source that cannot be read says why instead of
// ending as if it were done.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>

namespace vellix {

// Far longer than any command and file name a person types; the error for a longer line
// does not echo it.
inline constexpr std::size_t kMaxCommandLine = 8192;

struct SourceLine {
    enum class Kind {
        kLine,
        kEnd,
        kTooLong,      // `length` bytes, more than kMaxCommandLine; `text` is empty
        kUnreadable,   // `reason` says why; nothing more comes
        kInterrupted,  // Ctrl-C at an empty prompt
    };
    Kind kind = Kind::kEnd;
    std::string text;
    std::size_t length = 0;
    std::string reason;
};

class LineSource {
public:
    virtual ~LineSource() = default;
    virtual SourceLine Next() = 0;
};

// The lines of a script or of standard input (`standardInput`: `in` is std::cin, whose
// failures the C runtime's stream records).
std::unique_ptr<LineSource> MakeStreamLines(std::istream& in, bool standardInput);
// The terminal, with line editing and a history of the session's commands.
std::unique_ptr<LineSource> MakeTerminalLines();

}  // namespace vellix
