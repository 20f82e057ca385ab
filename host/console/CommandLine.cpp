/*
 * A single pass cuts the line into words: blanks end a word outside quotes, and a quoted piece
 * joins whatever touches it, so a"b c"d is the one word ab cd, and "" is an empty word.
 */
#include "console/CommandLine.h"

namespace vellix {

std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r' || line[at] == '\n')) ++at;
        // A # opens a comment only at the start of a word; a#b stays one word.
        if (at >= line.size() || line[at] == '#') break;
        std::string word;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r' && line[at] != '\n') {
            const char c = line[at];
            if (c == '"' || c == '\'') {
                const std::size_t opened = at++;
                while (at < line.size() && line[at] != c) {
                    // Inside double quotes a backslash takes the next character as it is;
                    // elsewhere it is an ordinary character.
                    if (c == '"' && line[at] == '\\' && at + 1 < line.size()) ++at;
                    word += line[at++];
                }
                if (at >= line.size()) {
                    throw CommandLineError("the quote that opens at column " + std::to_string(opened + 1) +
                                           " is not closed");
                }
                ++at;
            } else {
                word += c;
                ++at;
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace vellix
