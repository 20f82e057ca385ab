// Opening outside files for reading: only a regular file (after symbolic links) of a size
// that the reader can hold, so that a directory, a FIFO, a device or a pipe is refused with
// its kind before anything waits on it or sizes a buffer from it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "io/FilePath.h"

namespace vellix {

// "PATH: why", e.g. "story.json: it is a directory, not a regular file".
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An open regular file, read at any offset. The standard library's file streams read it,
// or the system's handles where the C++ library has no streams (the Windows-layout build).
class RegularFile {
public:
    RegularFile(RegularFile&&) noexcept;
    RegularFile& operator=(RegularFile&&) noexcept;
    ~RegularFile();

    std::uint64_t Size() const { return fSize; }
    // Fills `into` with the bytes from `offset`; false when the file ends before. Throws
    // FileError with the system's reason when reading fails.
    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> into);

private:
    struct Opened;
    RegularFile(std::unique_ptr<Opened> opened, std::string name, std::string what, std::uint64_t size);
    friend RegularFile OpenRegularFile(const FilePath& file, std::uint64_t maxSize, const std::string& what);

    std::unique_ptr<Opened> fOpened;
    std::string fName;
    std::string fWhat;
    std::uint64_t fSize = 0;
};

// Throws FileError when the file is missing or unreadable (with the system's reason), is no
// regular file, or has more than `maxSize` bytes; `what` names it, e.g. "story file".
RegularFile OpenRegularFile(const FilePath& file, std::uint64_t maxSize, const std::string& what);

// The whole file, checked as OpenRegularFile checks it.
std::string ReadRegularFile(const FilePath& file, std::uint64_t maxSize, const std::string& what);

// A file's bytes in a buffer made for overwrite: a long file's bytes are not written over
// once with zeros before they are read.
struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;  // the file's bytes, without the padding after them
    std::span<char> Text() const { return {data.get(), size}; }
};

// The whole file, as ReadRegularFile reads it, and after it `zeroPadding` zero bytes for a
// parser that reads ahead.
FileBytes ReadRegularFileBytes(const FilePath& file, std::uint64_t maxSize, const std::string& what,
                               std::size_t zeroPadding);

// The size of the regular file, as OpenRegularFile finds it; none when it would refuse it.
std::optional<std::uint64_t> RegularFileSize(const FilePath& file);

// What the two ways of opening a file share.
namespace regular_file {
// Throws FileError when the name is empty.
void RequireName(const std::string& name, const std::string& what);
// Throws FileError: the file is of the `kind` named ("a directory"), not a regular file.
void RefuseKind(const std::string& name, const std::string& what, const char* kind);
// Throws FileError when `size` exceeds `maxSize`.
void RequireSize(const std::string& name, const std::string& what, std::uint64_t size, std::uint64_t maxSize);
}  // namespace regular_file

}  // namespace vellix
