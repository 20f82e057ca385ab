// The POSIX steps of replacing a file: mkostemp, fchown and fchmod, write, fsync, rename, and
// fsync of the folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "io/ReplacementSteps.h"

namespace vellix::replacement {
namespace {
// Must be called straight after the failing call, before another one can change errno.
std::error_code LastError() { return {errno, std::generic_category()}; }
}  // namespace

std::error_code ReadOldFile(const std::filesystem::path& file, OldFile& old) {
    struct stat status {};
    // stat follows symbolic links, so `old` describes the target. When nothing is there, `old`
    // keeps its defaults and exists stays false.
    if (stat(file.c_str(), &status) != 0) return errno == ENOENT ? std::error_code() : LastError();
    old.exists = true;
    old.regular = S_ISREG(status.st_mode);
    // Drops the file type and keeps the permission, set-ID and sticky bits: 0100644 becomes 0644.
    old.mode = status.st_mode & 07777;
    old.owner = status.st_uid;
    old.group = status.st_gid;
    return {};
}

std::error_code CreateTemporary(const std::filesystem::path& folder, const std::string& prefix, const OldFile&,
                                FileDescriptor& created, std::filesystem::path& path) {
    // mkostemp writes its six characters over the X's in this very buffer, so it must be a
    // modifiable string, and afterwards it holds the name to return.
    std::string pattern = (folder / (prefix + "XXXXXX")).string();
    created = FileDescriptor(mkostemp(pattern.data(), O_CLOEXEC));
    if (!created.IsOpen()) return LastError();
    path = pattern;
    return {};
}

std::error_code KeepMetadata(const FileDescriptor& file, const OldFile& old) {
    mode_t mode = old.mode;
    if (old.exists) {
        const bool other = old.owner != geteuid() || old.group != getegid();
        if (other && fchown(file.Get(), old.owner, old.group) != 0 &&
            fchown(file.Get(), static_cast<uid_t>(-1), old.group) != 0) {
            mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
        }
    } else {
        // The mask can only be read by setting it, so the second call puts it back at once; the
        // mask belongs to the whole process. A mask of 022 gives 0666 & ~022 = 0644. Without this
        // a new file would keep the owner-only mode that mkostemp gives.
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    return fchmod(file.Get(), mode) == 0 ? std::error_code() : LastError();
}

std::error_code OpenForWriting(const std::filesystem::path& file, FileDescriptor& opened) {
    // Without O_CREAT a missing file is an error. O_NOCTTY keeps a terminal opened here from
    // becoming the controlling one.
    opened = FileDescriptor(open(file.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    return opened.IsOpen() ? std::error_code() : LastError();
}

std::error_code WriteAll(const FileDescriptor& file, std::string_view bytes) {
    // write may take fewer bytes than offered: if it takes 4096 of 10000, the next call offers the
    // remaining 5904. An interrupted call wrote nothing, so it is repeated from the same place.
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t count = write(file.Get(), bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        written += static_cast<std::size_t>(count);
    }
    return {};
}

std::error_code Flush(const FileDescriptor& file) { return fsync(file.Get()) == 0 ? std::error_code() : LastError(); }

std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    return rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
}

void FlushFolder(const std::filesystem::path& folder) {
    // fsync needs a descriptor, and a folder can only be opened for reading.
    const FileDescriptor opened(open(folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (opened.IsOpen()) fsync(opened.Get());
}

}  // namespace vellix::replacement
