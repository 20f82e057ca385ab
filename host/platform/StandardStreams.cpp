/*
 * Sets process-wide stream behaviour: binary output on Windows, an ignored SIGPIPE elsewhere; each
 * function does nothing on the other system.
 */
#include "platform/StandardStreams.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#else
#include <csignal>
#endif

namespace vellix {

void UseBinaryStandardOutput() {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

// Windows fails such a write already.
void FailWritesToClosedPipes() {
#ifndef _WIN32
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

}  // namespace vellix
