// Opening outside files for reading: only a regular file (after symbolic links) of a size
// that the reader can hold, so that a directory, a FIFO, a device or a pipe is refused with
// its kind before anything waits on it or sizes a buffer from it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace vellix {

// "PATH: why", e.g. "story.json: it is a directory, not a regular file".
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RegularFile {
    std::ifstream stream;  // binary, at the start
    std::uint64_t size = 0;
};

// Throws FileError when the file is missing or unreadable (with the system's reason), is no
// regular file, or has more than `maxSize` bytes; `what` names it, e.g. "story file".
RegularFile OpenRegularFile(const std::filesystem::path& file, std::uint64_t maxSize, const std::string& what);

// The whole file, checked as OpenRegularFile checks it, and after it `zeroPadding` zero
// bytes for a parser that reads ahead.
std::string ReadRegularFile(const std::filesystem::path& file, std::uint64_t maxSize, const std::string& what,
                            std::size_t zeroPadding = 0);

}  // namespace vellix
