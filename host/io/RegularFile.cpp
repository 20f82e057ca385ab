/*
 * Reads whole files on top of OpenRegularFile and RegularFile::ReadAt, and holds the checks that
 * opening shares. The size found at opening fixes the buffer, and ReadWhole then makes sure that
 * the file still ends there. Every refusal is a FileError, which RegularFileSize turns into an
 * empty result.
 */
#include "io/RegularFile.h"

#include <algorithm>
#include <limits>

namespace vellix {

namespace regular_file {
void RequireName(const std::string& name, const std::string& what) {
    if (name.empty()) throw FileError("no " + what + " named: the name is empty");
}

// Throws on every call; callers go on after it as if the kind were right.
void RefuseKind(const std::string& name, const std::string& what, const char* kind) {
    throw FileError(name + ": cannot open the " + what + ": it is " + kind + ", not a regular file");
}

void RequireSize(const std::string& name, const std::string& what, std::uint64_t size, std::uint64_t maxSize) {
    // A file of exactly `maxSize` bytes passes.
    if (size > maxSize) {
        throw FileError(name + ": the " + what + " has " + std::to_string(size) + " bytes, more than the " +
                        std::to_string(maxSize) + " it may have");
    }
}
}  // namespace regular_file

std::optional<std::uint64_t> RegularFileSize(const FilePath& file) {
    try {
        // The largest limit there is, so that no file is refused for its size.
        return OpenRegularFile(file, std::numeric_limits<std::uint64_t>::max(), "file").Size();
    } catch (const FileError&) {
        return std::nullopt;
    }
}

namespace {
// All of the opened file into `into`, which holds exactly its size.
void ReadWhole(RegularFile& opened, const FilePath& file, const std::string& what, char* into) {
    const std::span<std::uint8_t> bytes(reinterpret_cast<std::uint8_t*>(into), static_cast<std::size_t>(opened.Size()));
    if (!opened.ReadAt(0, bytes)) {
        throw FileError(file.string() + ": cannot read the " + what + ": it became shorter while it was read");
    }
    // One byte is asked for just past the known size: for 100 bytes that is offset 100, and
    // getting it means the file now has at least 101.
    std::uint8_t after = 0;
    if (opened.ReadAt(opened.Size(), std::span(&after, 1))) {
        throw FileError(file.string() + ": cannot read the " + what + ": it grew while it was read");
    }
}
}  // namespace

std::string ReadRegularFile(const FilePath& file, std::uint64_t maxSize, const std::string& what) {
    RegularFile opened = OpenRegularFile(file, maxSize, what);
    std::string text(static_cast<std::size_t>(opened.Size()), '\0');
    ReadWhole(opened, file, what, text.data());
    return text;
}

FileBytes ReadRegularFileBytes(const FilePath& file, std::uint64_t maxSize, const std::string& what,
                               std::size_t zeroPadding) {
    RegularFile opened = OpenRegularFile(file, maxSize, what);
    FileBytes bytes;
    bytes.size = static_cast<std::size_t>(opened.Size());
    // Default-initialised, as make_unique_for_overwrite makes it, which not every standard
    // library of our builds has: the file's bytes are read over it at once.
    bytes.data = std::unique_ptr<char[]>(new char[bytes.size + zeroPadding]);
    ReadWhole(opened, file, what, bytes.data.get());
    // The padding is not counted in `size`: 10 bytes with a padding of 4 fill 14, the last 4 of
    // them zero. It must be set here, as the buffer starts out uninitialised.
    std::fill_n(bytes.data.get() + bytes.size, zeroPadding, '\0');
    return bytes;
}

}  // namespace vellix
