/*
 * Opens outside files for reading and turns every failure it detects into a FileError that names
 * the file and the caller's word for it. OpenRegularFile checks the name, the kind and the size in
 * that order and opens the stream last, so a FIFO or device is never opened. ReadRegularFile
 * builds on it: it sizes one buffer from the reported size, fills it, and then makes sure that the
 * file still ends there.
 */
#include "io/RegularFile.h"

#include <cerrno>
#include <cstring>

namespace vellix {
namespace {
namespace fs = std::filesystem;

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
}  // namespace

RegularFile OpenRegularFile(const fs::path& file, std::uint64_t maxSize, const std::string& what) {
    const std::string name = file.string();
    if (name.empty()) throw FileError("no " + what + " named: the name is empty");
    std::error_code error;
    // status follows symbolic links, so a link to a directory is reported as a directory.
    const fs::file_status status = fs::status(file, error);
    if (error) throw FileError(name + ": cannot open the " + what + ": " + error.message());
    if (status.type() != fs::file_type::regular) {
        throw FileError(name + ": cannot open the " + what + ": it is " + KindOf(status.type()) +
                        ", not a regular file");
    }
    RegularFile opened;
    opened.size = fs::file_size(file, error);
    if (error) throw FileError(name + ": cannot open the " + what + ": " + error.message());
    // A file of exactly maxSize bytes still passes.
    if (opened.size > maxSize) {
        throw FileError(name + ": the " + what + " has " + std::to_string(opened.size) + " bytes, more than the " +
                        std::to_string(maxSize) + " it may have");
    }
    // Streams need not set errno, so it is cleared first; otherwise a value left by an earlier
    // call could be reported as the reason.
    errno = 0;
    opened.stream.open(file, std::ios::binary);
    if (!opened.stream) {
        throw FileError(name + ": cannot open the " + what + ": " +
                        (errno != 0 ? std::strerror(errno) : "the system gave no reason"));
    }
    return opened;
}

std::string ReadRegularFile(const fs::path& file, std::uint64_t maxSize, const std::string& what,
                            std::size_t zeroPadding) {
    RegularFile opened = OpenRegularFile(file, maxSize, what);
    // With a size of 10 and a padding of 4 the string has 14 bytes; the read fills the first 10
    // and the rest stay zero.
    std::string text(static_cast<std::size_t>(opened.size) + zeroPadding, '\0');
    errno = 0;
    if (!opened.stream.read(text.data(), static_cast<std::streamsize>(opened.size))) {
        throw FileError(file.string() + ": cannot read the " + what + ": " +
                        (errno != 0 ? std::strerror(errno) : "it became shorter while it was read"));
    }
    // Reading exactly `size` bytes does not reach the end of the file, so one peek tells whether
    // more bytes have come since.
    if (opened.stream.peek() != std::char_traits<char>::eof()) {
        throw FileError(file.string() + ": cannot read the " + what + ": it grew while it was read");
    }
    return text;
}

}  // namespace vellix
