// Every error of the resource compiler names the place in a source or header that caused it.
#pragma once

#include <stdexcept>
#include <string>

namespace vxrc {

// Lines and columns count from 1; line 0 stands for the file as a whole.
struct SourceLocation {
    std::string file;
    int line = 0;
    int column = 0;

    // "file:line:column", or just "file" for the file as a whole.
    std::string ToString() const;
};

class CompileError : public std::runtime_error {
public:
    // what() is "file:line:column: message".
    CompileError(SourceLocation where, const std::string& message);

    const SourceLocation& Where() const { return fWhere; }

private:
    SourceLocation fWhere;
};

}  // namespace vxrc
