// Regular files through the standard library: its file system tells the kind and the size,
// and a file stream reads.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "io/RegularFile.h"

namespace vellix {
namespace {
namespace fs = std::filesystem;

// Names the kinds that OpenRegularFile refuses, as words that fit into its message. Whatever has
// no case of its own ends as "no regular file".
const char* KindOf(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory:
            return "a directory";
        case fs::file_type::fifo:
            return "a FIFO or pipe";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        default:
            return "no regular file";
    }
}

// Streams do not promise to set errno, so callers zero it before the operation: a 0 here then
// means that nothing was told, and an older failure is not blamed.
std::string SystemReason() { return errno != 0 ? std::strerror(errno) : "the system gave no reason"; }
}  // namespace

struct RegularFile::Opened {
    std::ifstream stream;  // binary
};

RegularFile::RegularFile(std::unique_ptr<Opened> opened, std::string name, std::string what, std::uint64_t size)
    : fOpened(std::move(opened)), fName(std::move(name)), fWhat(std::move(what)), fSize(size) {}
RegularFile::RegularFile(RegularFile&&) noexcept = default;
RegularFile& RegularFile::operator=(RegularFile&&) noexcept = default;
RegularFile::~RegularFile() = default;

// Seeks to `offset` and reads until `into` is full or the file ends. False means that fewer bytes
// were there: 16 bytes asked for at offset 90 of a 100-byte file read 10 and give false.
bool RegularFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) {
    std::ifstream& stream = fOpened->stream;
    // A read that met the end leaves the end and fail bits set, and with them the next seek and
    // read would do nothing.
    stream.clear();
    errno = 0;
    stream.seekg(static_cast<std::streamoff>(offset));
    stream.read(reinterpret_cast<char*>(into.data()), static_cast<std::streamsize>(into.size()));
    // Only bad() is a failed read; a short one sets the fail bit as well, so testing that would
    // turn the end of the file into an error.
    if (stream.bad()) throw FileError(fName + ": cannot read the " + fWhat + ": " + SystemReason());
    return stream.gcount() == static_cast<std::streamsize>(into.size());
}

RegularFile OpenRegularFile(const FilePath& file, std::uint64_t maxSize, const std::string& what) {
    const std::string name = file.string();
    regular_file::RequireName(name, what);
    std::error_code error;
    // The kind is settled before the file is opened, since opening a FIFO to read can wait for a
    // writer without end.
    const fs::file_status status = fs::status(file, error);
    if (error) throw FileError(name + ": cannot open the " + what + ": " + error.message());
    if (status.type() != fs::file_type::regular) regular_file::RefuseKind(name, what, KindOf(status.type()));
    const std::uint64_t size = fs::file_size(file, error);
    if (error) throw FileError(name + ": cannot open the " + what + ": " + error.message());
    // The size is checked against `maxSize` before the stream is made, and the same number goes
    // into the returned object.
    regular_file::RequireSize(name, what, size, maxSize);
    auto opened = std::make_unique<RegularFile::Opened>();
    errno = 0;
    opened->stream.open(file, std::ios::binary);
    if (!opened->stream) throw FileError(name + ": cannot open the " + what + ": " + SystemReason());
    return RegularFile(std::move(opened), name, what, size);
}

}  // namespace vellix
