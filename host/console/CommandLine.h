// One console command line: words separated by blanks, with "double" or 'single' quotes
// around words that hold blanks, and # starting a comment.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vellix {

class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The words of the line; empty for a blank line or a comment. Throws CommandLineError for
// an unterminated quote, naming the column where it opened.
std::vector<std::string> SplitCommandLine(std::string_view line);

}  // namespace vellix
