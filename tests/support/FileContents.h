// What tests of written files look at: a file's bytes, how many entries a folder holds (a
// temporary file left behind is one too many), and how many descriptors the process holds
// (one left open is one too many).
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>

namespace vxtest {

inline std::string FileContents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline std::size_t EntriesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

// As the system counts them; -1 on Windows, which has no such count (under Wine, the
// folder below is Wine's own process's).
inline long OpenDescriptors() {
#ifdef _WIN32
    return -1;
#else
    std::error_code error;
    const std::filesystem::directory_iterator open("/proc/self/fd", error);
    return error ? -1 : static_cast<long>(std::distance(open, std::filesystem::directory_iterator()));
#endif
}

}  // namespace vxtest
