// Runs the built vellix program with a console script, as a person's script would, and
// hands back what it printed.
#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vxtest {

struct VellixRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    // The JSON objects among the output's lines, in order.
    std::vector<nlohmann::json> Json() const;
};

// `vellix [arguments]`, with `script` written to a file that `{script}` in the arguments
// stands for; standard output goes to `output` when given (such as /dev/full), and is
// then not read back.
VellixRun RunVellix(const std::vector<std::string>& arguments, const std::string& script = "",
                    const std::string& output = "");

// What a run of vellix reads and where it writes, beside its arguments.
struct Surroundings {
    std::string script = {};                    // written to the file that `{script}` in the arguments stands for
    std::string input = {};                     // the file standard input reads; none (an empty input) when empty
    std::string output = {};                    // where standard output goes, then not read back; read back when empty
    long memoryKiB = 0;                         // the address space the run may take (ulimit -v), when not 0
    std::vector<std::string> environment = {};  // "NAME=value", beside the test's own
};
VellixRun RunVellixIn(const std::vector<std::string>& arguments, const Surroundings& around);

// `vellix [arguments]` writing into a pipe that no one reads: its reader closed before the
// first write, as `head` does after the lines it wanted.
VellixRun RunVellixIntoClosedPipe(const std::vector<std::string>& arguments, const std::string& script = "");

// The checker that CI runs the program under (VX_VELLIX_WRAPPER, such as valgrind); empty
// for none. A child process that the program starts runs under it too, and what the checker
// says of it stands in standard error.
std::string Checker();

// Why a run under a memory limit cannot tell: the program runs under a checker, or was
// built with sanitizers, which take far more address space; empty when it can.
std::string MemoryLimitUnusable();

// The library that fails or counts a run's allocations (tests/faults/), preloaded with
// `LD_PRELOAD=`; empty, with the reason in `unusable`, where it cannot be.
std::string AllocationFaultsLibrary(std::string& unusable);

// `vellix console --script` on the script, with extra console options.
VellixRun RunConsole(const std::string& script, const std::vector<std::string>& options = {});

// A row of a table of console scripts and what each makes the console tell.
struct ScriptRow {
    const char* name;
    const char* script;
    int exitCode;
    std::vector<std::string> out;     // each a part of the output
    std::vector<std::string> notOut;  // none of these in the output
    std::vector<std::string> err;     // each a part of the error output; none at all when empty
};
// Checks that the run told what the row says.
void ExpectTold(const VellixRun& run, const ScriptRow& row);

// A piece of typing at the terminal. `whenShown`, when given, sends it as soon as that text
// shows after the piece before it, while that piece's command still runs, instead of at the
// next prompt.
struct TerminalKey {
    std::string keys;
    std::string whenShown = {};
};

// `vellix console` at a terminal (a pseudo-terminal): before each piece of `keys` it
// waits for the next "keep> " prompt, then types it ("\x03" is Ctrl-C, "\x04" Ctrl-D).
// `out` holds what the terminal showed, `err` is empty; the run ends after the last key,
// or after ten seconds without a prompt. `beforeKey`, when given, runs with the number of
// each piece (from 0) once the console waits for it, as something else that happens while
// the console is open.
VellixRun RunConsoleAtTerminal(const std::vector<TerminalKey>& keys, const std::vector<std::string>& options = {},
                               const std::function<void(std::size_t key)>& beforeKey = {});
VellixRun RunConsoleAtTerminal(const std::vector<std::string>& keys, const std::vector<std::string>& options = {},
                               const std::function<void(std::size_t key)>& beforeKey = {});

}  // namespace vxtest
