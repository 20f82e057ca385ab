/*
 * Builds the text of a place in a source and the error that carries it.
 */
#include "vxrc/CompileError.h"

namespace vxrc {

std::string SourceLocation::ToString() const {
    if (line == 0) return file;
    return file + ":" + std::to_string(line) + ":" + std::to_string(column);
}

// The base class is initialised first, so the message is built from the place before the place is
// moved into fWhere.
CompileError::CompileError(SourceLocation where, const std::string& message)
    : std::runtime_error(where.ToString() + ": " + message), fWhere(std::move(where)) {}

}  // namespace vxrc
