/*
 * Turns raw characters into SourceLine values, either from a stream buffer or from a line editor.
 * Both sources pass each character through Take and close the line with Finished, so the length
 * limit works the same for either. End of input and interruption skip Finished.
 */
#include "console/LineSource.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <istream>

#include "platform/LineEditing.h"

namespace vellix {
namespace {

using Kind = SourceLine::Kind;

SourceLine Unreadable(int error) {
    SourceLine line;
    line.kind = Kind::kUnreadable;
    line.reason = error != 0 ? std::strerror(error) : "the system gave no reason";
    return line;
}

// Keeps what a line holds up to the limit and counts the rest.
void Take(SourceLine& line, char character) {
    // The length goes on counting after the text stops growing, which is how Finished knows the
    // line was too long.
    if (++line.length <= kMaxCommandLine) line.text += character;
}

SourceLine Finished(SourceLine line) {
    // A line of 8192 bytes passes; one of 8193 becomes kTooLong with its length kept and its text
    // dropped.
    if (line.length > kMaxCommandLine) {
        line.kind = Kind::kTooLong;
        line.text.clear();
        line.text.shrink_to_fit();
    } else {
        line.kind = Kind::kLine;
    }
    return line;
}

class StreamLines final : public LineSource {
public:
    StreamLines(std::istream& in, bool standardInput) : fIn(in), fStandardInput(standardInput) {}

    SourceLine Next() override {
        using Traits = std::istream::traits_type;
        SourceLine line;
        bool any = false;
        std::streambuf& buffer = *fIn.rdbuf();
        // Cleared so that an error left by an earlier call is not given as the reason here.
        errno = 0;
        try {
            // Reading from the buffer itself lets its exceptions reach the catch below; the
            // stream's own extraction would turn them into state flags.
            for (auto next = buffer.sbumpc(); next != '\n'; next = buffer.sbumpc()) {
                if (Traits::eq_int_type(next, Traits::eof())) {
                    // A file's reading error is thrown; standard input's is kept by the C runtime.
                    if (fStandardInput && std::ferror(stdin)) return Unreadable(errno);
                    // A last line without a newline is still returned; the next call then finds
                    // nothing and reports kEnd.
                    if (!any) return line;
                    break;
                }
                any = true;
                Take(line, Traits::to_char_type(next));
            }
        } catch (const std::ios_base::failure&) {
            return Unreadable(errno);
        }
        return Finished(std::move(line));
    }

private:
    std::istream& fIn;
    bool fStandardInput;
};

class TerminalLines final : public LineSource {
public:
    SourceLine Next() override {
        const EditedLine read = ReadEditedLine("keep> ");
        SourceLine line;
        if (read.kind == EditedLine::Kind::kEnd) return line;
        if (read.kind == EditedLine::Kind::kInterrupted) {
            line.kind = Kind::kInterrupted;
            return line;
        }
        for (const char character : read.text) Take(line, character);
        return Finished(std::move(line));
    }
};

}  // namespace

std::unique_ptr<LineSource> MakeStreamLines(std::istream& in, bool standardInput) {
    return std::make_unique<StreamLines>(in, standardInput);
}

std::unique_ptr<LineSource> MakeTerminalLines() { return std::make_unique<TerminalLines>(); }

}  // namespace vellix
