/*
 * Forks a child that opens one library and calls its entry, while the parent polls for the child's
 * end and turns the wait status into an outcome. Only a fatal signal or the passed deadline counts
 * against the library. The exit code does not: a child whose loader refused the library exits with
 * 1 and still yields kSurvived, so the refusal surfaces when the library is really loaded.
 */
#include "platform/LibraryTrial.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "platform/SharedLibrary.h"
#include "vx/HostPlugIn.h"
#endif

namespace vellix {

#ifdef _WIN32

std::optional<LibraryTrial> TryInAChild(const FilePath&, std::chrono::milliseconds) { return std::nullopt; }

std::string DescribeSignal(int signal) { return "signal " + std::to_string(signal); }

#else

std::optional<LibraryTrial> TryInAChild(const FilePath& library, std::chrono::milliseconds limit) {
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        // The child only loads the library: _exit leaves the parent's buffers and handlers be,
        // and what the loader or the library prints as it fails is not the person's to read:
        // the refusal says what happened.
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere >= 0) {
            dup2(nowhere, STDOUT_FILENO);
            dup2(nowhere, STDERR_FILENO);
        }
        try {
            const SharedLibrary loaded(library);
            if (const auto getPlugIn = reinterpret_cast<GetPlugInFunction>(loaded.Export(kGetPlugInSymbol))) {
                getPlugIn();
            }
            _exit(0);
        } catch (...) {
            _exit(1);
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The pause doubles from 100 microseconds through 6,400 and is then capped at 10,000, so a
    // quick library is noticed almost at once and a slow one costs few wake-ups.
    auto pause = std::chrono::microseconds(100);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            // The killed child stays a zombie until it is waited for; SIGKILL cannot be caught, so
            // this blocking wait ends.
            waitpid(child, &status, 0);
            return LibraryTrial{LibraryTrial::Outcome::kTimedOut, 0};
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(10'000));
    }
    if (WIFSIGNALED(status)) return LibraryTrial{LibraryTrial::Outcome::kKilled, WTERMSIG(status)};
    return LibraryTrial{};
}

std::string DescribeSignal(int signal) {
    const char* name = strsignal(signal);
    return "signal " + std::to_string(signal) + (name ? std::string(" (") + name + ")" : std::string());
}

#endif

}  // namespace vellix
