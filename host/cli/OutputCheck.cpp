/*
 * Flushes what is still buffered before testing the stream, so that a late write failure also
 * counts.
 */
#include "cli/OutputCheck.h"

#include <cerrno>
#include <cstring>

namespace vellix {

int CheckOutput(int status, std::ostream& out, std::ostream& err) {
    // Cleared so that an older error is not given as the reason when the flush sets none.
    errno = 0;
    out.flush();
    if (out) return status;
    err << "vellix: cannot write to standard output: " << (errno != 0 ? std::strerror(errno) : "the write failed")
        << '\n';
    return 1;
}

}  // namespace vellix
