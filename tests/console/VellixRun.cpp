#include "VellixRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vxtest {
namespace {

namespace fs = std::filesystem;

std::string Quote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<nlohmann::json> VellixRun::Json() const {
    std::vector<nlohmann::json> objects;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.front() == '{') objects.push_back(nlohmann::json::parse(line));
    }
    return objects;
}

VellixRun RunVellix(const std::vector<std::string>& arguments, const std::string& script, const std::string& output) {
    static int runs = 0;
    const fs::path folder =
        fs::temp_directory_path() / ("vellix-run-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
    fs::create_directories(folder);
    const fs::path scriptFile = folder / "script.txt";
    std::ofstream(scriptFile) << script;
    // CI runs the program under a checker, e.g. valgrind, named by this variable.
    const char* wrapper = std::getenv("VX_VELLIX_WRAPPER");
    std::string command = (wrapper && *wrapper ? std::string(wrapper) + " " : std::string()) + Quote(VX_VELLIX);
    for (const std::string& argument : arguments) {
        command += ' ' + Quote(argument == "{script}" ? scriptFile.string() : argument);
    }
    command += " >" + Quote(output.empty() ? (folder / "out.txt").string() : output) + " 2>" +
               Quote((folder / "err.txt").string()) + " </dev/null";
    VellixRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

}  // namespace vxtest
