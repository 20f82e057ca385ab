/*
 * Starts vellix as a child process for the console tests and gathers its exit code, output and
 * error text into a VellixRun. Plain runs write the script into a folder of their own, give the
 * shell a quoted command line with output and errors redirected to files, read those once the
 * program has ended and then delete the folder. Two kinds of run fork for themselves where there
 * is POSIX: one gives vellix a pipe without a reader, the other types into a pseudo-terminal and
 * follows what it shows. VellixCommand builds the command line for all three, and ExpectTold
 * compares a finished run with a table row.
 */
#include "VellixRun.h"

#ifndef _WIN32
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "support/TestPlatform.h"

namespace vxtest {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
// For the command processor and the program's own reading of its command line.
std::string Quote(const std::string& word) {
    std::string quoted = "\"";
    for (char c : word) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    return quoted + "\"";
}
constexpr const char* kNoInput = "NUL";
#else
// Inside single quotes the shell takes everything literally except the quote itself, which closes
// the word, adds an escaped quote and opens the word again: it's becomes 'it'\''s'.
std::string Quote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
constexpr const char* kNoInput = "/dev/null";
#endif

// A file that cannot be opened reads as empty text. RunVellixIn relies on this when the output
// went elsewhere and out.txt was not made.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The command line that runs vellix with the arguments, under the checker CI names.
std::string VellixCommand(const std::vector<std::string>& arguments, const fs::path& scriptFile) {
    const std::string checker = Checker();
    // The checker stays unquoted so that the shell can split it into a program and its options,
    // while the path of vellix and each argument are quoted to stay one word.
    std::string command = (checker.empty() ? std::string() : checker + " ") + Quote(VX_VELLIX);
    for (const std::string& argument : arguments) {
        command += ' ' + Quote(argument == "{script}" ? scriptFile.string() : argument);
    }
    return command;
}

}  // namespace

std::vector<nlohmann::json> VellixRun::Json() const {
    std::vector<nlohmann::json> objects;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // A line that starts with a brace must hold a whole object, as parse throws on a broken
        // one; other lines are passed over.
        if (!line.empty() && line.front() == '{') objects.push_back(nlohmann::json::parse(line));
    }
    return objects;
}

VellixRun RunVellix(const std::vector<std::string>& arguments, const std::string& script, const std::string& output) {
    // The values go by the order of Surroundings' fields: script, input, output.
    return RunVellixIn(arguments, Surroundings{script, "", output});
}

std::string Checker() {
    // CI runs the program under a checker, e.g. valgrind, named by this variable.
    const char* wrapper = std::getenv("VX_VELLIX_WRAPPER");
    // getenv yields null for an unset variable, and a std::string must not be made from null.
    return wrapper ? wrapper : "";
}

std::string MemoryLimitUnusable() {
    if (!Checker().empty()) return "vellix runs under a checker, which needs more memory than the limit";
#ifdef VX_SANITIZED
    return "the sanitizers reserve more address space than the limit";
#else
    if (kOnWindows) return "Windows has no limit of a process's address space that a test can set";
    return {};
#endif
}

// `unusable` is written only when the result is empty; on success it keeps what the caller had in
// it.
std::string AllocationFaultsLibrary(std::string& unusable) {
    if (!Checker().empty()) {
        unusable = "vellix runs under a checker, whose allocator would come before the test's";
        return {};
    }
#ifdef VX_ALLOCATION_FAULTS
    return VX_ALLOCATION_FAULTS;
#else
    unusable = "this build has no library to fail allocations with (it needs Linux's loader and no sanitizer)";
    return {};
#endif
}

VellixRun RunVellixIn(const std::vector<std::string>& arguments, const Surroundings& around) {
    const fs::path folder = MakeUniqueFolder("vellix-run-");
    const fs::path scriptFile = folder / "script.txt";
    std::ofstream(scriptFile) << around.script;
    std::string command = VellixCommand(arguments, scriptFile);
    const std::string& output = around.output;
    command += " >" + Quote(output.empty() ? (folder / "out.txt").string() : output) + " 2>" +
               Quote((folder / "err.txt").string()) + " <" + (around.input.empty() ? kNoInput : Quote(around.input));
#ifdef _WIN32
    // The command processor sets a variable with a command of its own.
    for (const std::string& variable : around.environment) command = "set \"" + variable + "\" && " + command;
#else
    std::string assignments;
    for (const std::string& variable : around.environment) {
        // Only the value is quoted, because the shell would not take a quoted name as an
        // assignment: A=b c turns into A='b c'.
        const std::size_t equals = variable.find('=');
        assignments += variable.substr(0, equals + 1) + Quote(variable.substr(equals + 1)) + " ";
    }
    if (around.memoryKiB > 0 || !assignments.empty()) {
        // The limit is set in the shell and survives exec, and the assignments stand directly
        // before exec so that they reach the program.
        command = (around.memoryKiB > 0 ? "ulimit -v " + std::to_string(around.memoryKiB) + " && " : std::string()) +
                  assignments + "exec " + command;
    }
#endif
    VellixRun run;
#ifdef _WIN32
    // The command processor drops the first and the last quote of the whole line.
    run.exitCode = std::system(("\"" + command + "\"").c_str());
#else
    const int status = std::system(command.c_str());
    // system returns a wait status, not an exit code; a shell ended by a signal gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    run.out = ReadAll(folder / "out.txt");
    run.err = ReadAll(folder / "err.txt");
    fs::remove_all(folder);
    return run;
}

VellixRun RunConsole(const std::string& script, const std::vector<std::string>& options) {
    std::vector<std::string> arguments = {"--plugins", VX_PLUGIN_DIR, "console", "--script", "{script}"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return RunVellix(arguments, script);
}

#ifdef _WIN32
VellixRun RunVellixIntoClosedPipe(const std::vector<std::string>&, const std::string&) {
    // GTEST_SKIP returns without a value, which only the lambda allows here. It marks the test as
    // skipped but does not leave it, so the caller should ask IsSkipped() before judging the empty
    // run.
    [] { GTEST_SKIP() << "the tests start programs on Windows through the command processor alone"; }();
    return {};
}
#else
VellixRun RunVellixIntoClosedPipe(const std::vector<std::string>& arguments, const std::string& script) {
    const fs::path folder = MakeUniqueFolder("vellix-run-");
    const fs::path scriptFile = folder / "script.txt";
    std::ofstream(scriptFile) << script;
    // With exec the shell is replaced, so a signal that ends the program shows in the status that
    // waitpid gives.
    const std::string command =
        "exec " + VellixCommand(arguments, scriptFile) + " 2>" + Quote((folder / "err.txt").string()) + " <" + kNoInput;
    int ends[2] = {-1, -1};
    VellixRun run;
    if (pipe(ends) != 0) return run;
    // Closed before the fork, so that the child does not inherit a reading end that would keep the
    // pipe alive.
    close(ends[0]);
    const pid_t child = fork();
    if (child == 0) {
        // As a shell starts it: a signal that the test ignores would hide what the program does.
        std::signal(SIGPIPE, SIG_DFL);
        dup2(ends[1], STDOUT_FILENO);
        close(ends[1]);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves the test's copied buffers and exit handlers
        // alone.
        _exit(127);
    }
    close(ends[1]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The exit code alone would be -1 for any signal, so its number is put ahead of the program's
    // own errors, such as 13 for SIGPIPE on Linux.
    if (WIFSIGNALED(status)) run.err = "killed by signal " + std::to_string(WTERMSIG(status)) + "\n";
    run.err += ReadAll(folder / "err.txt");
    fs::remove_all(folder);
    return run;
}
#endif

VellixRun RunConsoleAtTerminal(const std::vector<std::string>& keys, const std::vector<std::string>& options,
                               const std::function<void(std::size_t)>& beforeKey) {
    std::vector<TerminalKey> typed;
    for (const std::string& key : keys) typed.push_back({key});
    return RunConsoleAtTerminal(typed, options, beforeKey);
}

#ifdef _WIN32
VellixRun RunConsoleAtTerminal(const std::vector<TerminalKey>&, const std::vector<std::string>&,
                               const std::function<void(std::size_t)>&) {
    [] { GTEST_SKIP() << "Windows has no pseudo-terminal that the tests could type into"; }();
    return {};
}
#else
VellixRun RunConsoleAtTerminal(const std::vector<TerminalKey>& keys, const std::vector<std::string>& options,
                               const std::function<void(std::size_t)>& beforeKey) {
    std::vector<std::string> arguments = {"--plugins", VX_PLUGIN_DIR, "console", "--no-color"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    // exec: the shell must not stay between the terminal and vellix, or Ctrl-C ends it.
    const std::string command = "exec " + VellixCommand(arguments, {});
    int terminal = -1;
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    VellixRun run;
    if (child < 0) return run;
    // Reads what the terminal shows until `done` holds, the program ends or ten seconds pass.
    const auto readUntil = [&](const std::function<bool()>& done) {
        // Each call gets its own ten seconds. poll waits at most 100 ms at a time, so the deadline
        // is also noticed while the terminal is silent.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            pollfd ready{terminal, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0) continue;
            char buffer[4096];
            const ssize_t got = read(terminal, buffer, sizeof buffer);
            if (got <= 0) return false;
            run.out.append(buffer, static_cast<std::size_t>(got));
        }
        return done();
    };
    const auto prompts = [&] {
        std::size_t found = 0;
        for (std::size_t at = run.out.find("keep> "); at != std::string::npos; at = run.out.find("keep> ", at + 1))
            ++found;
        return found;
    };
    // A piece that ends a line (Enter, Ctrl-C, Ctrl-D) is answered by a prompt; one typed
    // into a line by its echo.
    std::size_t wantedPrompts = 1;
    // For the pieces "sel", "ect 1\r" and "quit\r", the first waits for prompt 1, the second for
    // the echo "sel", and the third for prompt 2, as the Enter raised wantedPrompts and cleared
    // the echo.
    std::string echo;
    std::size_t sentAt = 0;
    for (std::size_t number = 0; number < keys.size(); ++number) {
        const std::string& key = keys[number].keys;
        const std::string& whenShown = keys[number].whenShown;
        const std::size_t echoFrom = run.out.size();
        const bool ready = readUntil([&] {
            if (!whenShown.empty())
                return run.out.find(whenShown, std::min(sentAt, run.out.size())) != std::string::npos;
            // An empty echo is found at once, so that after an Enter only the count of prompts
            // holds the next piece back.
            return prompts() >= wantedPrompts &&
                   run.out.find(echo, std::min(echoFrom, run.out.size())) != std::string::npos;
        });
        if (ready && beforeKey) beforeKey(number);
        if (!ready || write(terminal, key.data(), key.size()) != static_cast<ssize_t>(key.size())) break;
        sentAt = run.out.size();
        // Typed while a command runs: the prompt that ends the command was awaited already.
        if (!whenShown.empty()) continue;
        const char last = key.empty() ? '\0' : key.back();
        if (last == '\r' || last == '\x03' || last == '\x04') {
            ++wantedPrompts;
            echo.clear();
        } else {
            echo = key;
        }
    }
    // What the program shows until it ends.
    readUntil([] { return false; });
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // A program that has not ended after ten more seconds is killed and still waited for, so no
    // process is left behind; its exit code is then -1.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        usleep(10000);
    }
    // Closed only after the wait, since closing this end hangs up the terminal and could end the
    // program early.
    close(terminal);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
#endif

void ExpectTold(const VellixRun& run, const ScriptRow& row) {
    EXPECT_EQ(run.exitCode, row.exitCode) << run.out << run.err;
    for (const std::string& part : row.out) EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
    for (const std::string& part : row.notOut) {
        EXPECT_EQ(run.out.find(part), std::string::npos) << part << "\n" << run.out;
    }
    for (const std::string& part : row.err) EXPECT_NE(run.err.find(part), std::string::npos) << part << "\n" << run.err;
    // A row that names no errors demands silence on standard error, so an unexpected warning fails
    // it.
    if (row.err.empty()) {
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace vxtest
