// The POSIX steps of saving a file, each within the folder held open: openat with O_EXCL and a
// lock (flock) for the temporary file, fchown, fchmod and the extended attributes, write,
// fsync, renameat, and fsync of the folder.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif

#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "io/ContentHash.h"
#include "io/ReplacementSteps.h"

namespace vellix::replacement {
namespace {
// Reads errno, so it must come straight after the failed call, before another call of the system
// changes the value.
std::error_code LastError() { return {errno, std::generic_category()}; }

// Fills device, index, size and time alone and leaves the other fields of `identity` as they were.
void TakeStatus(const struct stat& status, FileIdentity& identity) {
    identity.device = static_cast<std::uint64_t>(status.st_dev);
    identity.index = static_cast<std::uint64_t>(status.st_ino);
    identity.size = static_cast<std::uint64_t>(status.st_size);
    // Seconds and the rest become one count of nanoseconds: 2 s and 5 ns give 2000000005. The cast
    // comes first, so that the product is reckoned in 64 bits.
    identity.modified = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
}

// The name in the folder is the open file still: no one removed or replaced it meanwhile.
bool NamesOpenFile(const Folder& folder, const NativeName& name, const FileDescriptor& file) {
    // Device and inode together tell one file from another. The name is looked up without
    // following a link, so a link put in the file's place does not pass for it.
    struct stat named {};
    struct stat open {};
    return fstatat(folder.handle.Get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           fstat(file.Get(), &open) == 0 && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// Six characters out of 62 give about 57 billion names. Chance alone does not make a name unique:
// O_EXCL in CreateTemporary refuses one that is taken, and another is drawn.
std::string UniqueCharacters() {
    static constexpr std::string_view kCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // One generator for each thread, seeded once, so threads need no lock to draw from it.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::string unique(kUniqueUnits, ' ');
    for (char& character : unique) character = kCharacters[random() % kCharacters.size()];
    return unique;
}

#ifdef __linux__
// The names of a file's extended attributes, each ended by a NUL.
std::error_code ListAttributes(const std::string& file, std::string& names) {
    // The size is asked for first and the list read after. A list that grew in between no longer
    // fits and gives ERANGE, and the loop asks again.
    for (;;) {
        const ssize_t size = llistxattr(file.c_str(), nullptr, 0);
        // A file system without extended attributes is no failure: `names` stays as the caller
        // passed it, which is empty in KeepExtendedAttributes.
        if (size < 0) return errno == ENOTSUP ? std::error_code() : LastError();
        names.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t listed = llistxattr(file.c_str(), names.data(), names.size());
        if (listed >= 0) {
            // The list may have shrunk since its size was asked for, so the NULs left over at the
            // end are cut off.
            names.resize(static_cast<std::size_t>(listed));
            return {};
        }
        if (errno != ERANGE) return LastError();
    }
}

// Takes the same two steps as ListAttributes, again on a link itself rather than its target. An
// attribute removed in between is reported as an error.
std::error_code ReadAttribute(const std::string& file, const char* name, std::string& value) {
    for (;;) {
        const ssize_t size = lgetxattr(file.c_str(), name, nullptr, 0);
        if (size < 0) return LastError();
        value.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t read = lgetxattr(file.c_str(), name, value.data(), value.size());
        if (read >= 0) {
            value.resize(static_cast<std::size_t>(read));
            return {};
        }
        if (errno != ERANGE) return LastError();
    }
}

// The new file's own value of the attribute already, as a label that the system gives every
// new file of the folder may be.
bool HoldsAttribute(const FileDescriptor& file, const char* name, const std::string& value) {
    // The spare byte lets a value one byte longer be read and found unequal; a still longer one
    // fails with ERANGE, which also gives false. It also keeps the buffer from being empty, for
    // which fgetxattr would only tell the size.
    std::string held(value.size() + 1, '\0');
    const ssize_t size = fgetxattr(file.Get(), name, held.data(), held.size());
    return size >= 0 && held.compare(0, static_cast<std::size_t>(size), value) == 0 &&
           static_cast<std::size_t>(size) == value.size();
}
#endif
}  // namespace

std::error_code OpenFolder(const FilePath& path, Folder& folder) {
    folder.path = path;
    // O_DIRECTORY refuses anything but a folder. The descriptor serves for looking names up, so
    // reading is all it needs; O_CLOEXEC keeps it from programs that the process starts.
    folder.handle = FileDescriptor(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.handle.IsOpen() ? std::error_code() : LastError();
}

std::vector<NativeName> NamesStartingWith(const Folder& folder, const NativeName& prefix) {
    std::vector<NativeName> names;
    std::error_code error;
    // A folder that cannot be opened gives the end iterator at once, so the loop makes no turn and
    // the list stays empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path, error)) {
        NativeName name = entry.path().filename().native();
        if (name.starts_with(prefix)) names.push_back(std::move(name));
    }
    return names;
}

std::error_code ReadOldFile(const Folder& folder, const NativeName& name, OldFile& old) {
    struct stat status {};
    // A link is described itself, not what it points to, so it ends with `regular` false.
    if (fstatat(folder.handle.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        // With no such name `old` is left untouched, so `exists` is false only if the caller
        // passed it that way.
        return errno == ENOENT ? std::error_code() : LastError();
    }
    old.exists = true;
    old.regular = S_ISREG(status.st_mode);
    // Keeps the permission, set-ID and sticky bits and drops the kind of file: 0100644 becomes
    // 0644.
    old.mode = status.st_mode & 07777;
    old.owner = status.st_uid;
    old.group = status.st_gid;
    old.links = static_cast<std::uint64_t>(status.st_nlink);
    // A file that no one may write is read-only even to the privileged, who may write anything.
    old.writable = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
                   faccessat(folder.handle.Get(), name.c_str(), W_OK, AT_EACCESS) == 0;
    TakeStatus(status, old.identity);
    return {};
}

std::error_code HashFile(const Folder& folder, const NativeName& name, std::uint64_t& hash) {
    // O_NONBLOCK matters if the name is a FIFO: without it the open would wait for a writer.
    const FileDescriptor file(openat(folder.handle.Get(), name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.IsOpen()) return LastError();
    ContentHash content;
    // One MiB at a time, on the heap, so a file of any length is hashed without being held whole
    // in memory.
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t count = read(file.Get(), buffer.data(), buffer.size());
        if (count < 0) {
            // A signal that interrupts the read is no failure; the same read is tried again.
            if (errno == EINTR) continue;
            return LastError();
        }
        if (count == 0) break;
        content.Add(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
    }
    // Set only once the end was reached, so a failed read leaves the caller's `hash` as it was.
    hash = content.Value();
    return {};
}

std::error_code ReadIdentity(const FilePath& file, FileIdentity& identity) {
    struct stat status {};
    // Follows a link to the file behind it, unlike ReadOldFile, which describes the link.
    if (stat(file.c_str(), &status) != 0) return LastError();
    TakeStatus(status, identity);
    return {};
}

// Draws names until one can be created and locked. The old file is not looked at here: KeepMode
// and KeepExtendedAttributes carry over what is kept of it.
std::error_code CreateTemporary(const Folder& folder, const NativeName& prefix, const OldFile&, FileDescriptor& created,
                                NativeName& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        NativeName candidate = prefix + UniqueCharacters();
        // O_EXCL makes the look and the creation one step, and a link under that name counts as
        // taken. Mode 0600 keeps the bytes from other users until KeepMode gives the final mode.
        FileDescriptor file(
            openat(folder.handle.Get(), candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!file.IsOpen()) {
            if (errno == EEXIST) continue;
            return LastError();
        }
        // Another save that found it before the lock took it for a leftover: take another.
        if (flock(file.Get(), LOCK_EX | LOCK_NB) != 0 || !NamesOpenFile(folder, candidate, file)) continue;
        // The lock belongs to the open file, so moving the descriptor to the caller keeps it; it
        // ends when `created` is closed.
        created = std::move(file);
        name = std::move(candidate);
        return {};
    }
    // Reached after 100 names were taken or lost to another save. `created` and `name` are then
    // unchanged.
    return std::make_error_code(std::errc::file_exists);
}

// Opens the file, takes the lock that a running save would hold, and unlinks the name only if it
// still means that file. Any step that fails gives false, and the lock goes as `file` is closed.
bool RemoveUnlessHeld(const Folder& folder, const NativeName& name) {
    const FileDescriptor file(
        openat(folder.handle.Get(), name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat status {};
    if (!file.IsOpen() || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    // LOCK_NB gives up at once instead of waiting until the save that holds the file ends.
    if (flock(file.Get(), LOCK_EX | LOCK_NB) != 0) return false;
    // The name is checked again under the lock: a save may have finished between the open and the
    // lock, in which case its file now bears the final name and must stay.
    return NamesOpenFile(folder, name, file) && unlinkat(folder.handle.Get(), name.c_str(), 0) == 0;
}

std::error_code Remove(const Folder& folder, const NativeName& name) {
    return unlinkat(folder.handle.Get(), name.c_str(), 0) == 0 ? std::error_code() : LastError();
}

std::error_code KeepMode(const FileDescriptor& file, const OldFile& old) {
    mode_t mode = old.mode;
    if (old.exists) {
        // A new file normally has the effective user and group of the process, so fchown is tried
        // only if the old file's differ.
        const bool other = old.owner != geteuid() || old.group != getegid();
        if (other && fchown(file.Get(), old.owner, old.group) != 0 &&
            fchown(file.Get(), static_cast<uid_t>(-1), old.group) != 0) {
            mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
        }
    } else {
        // The mask can be read only by setting another, so it is set to 0 and put back at once. A
        // mask of 022 makes 0666 into 0644.
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    // Unlike the mode given to openat, this one is not cut down by the umask, so the bits arrive
    // as they were worked out.
    return fchmod(file.Get(), mode) == 0 ? std::error_code() : LastError();
}

#ifdef __linux__
// Copies attribute by attribute, reading the old file by its path and writing through the
// descriptor of the new one. It stops at the first failure, with `attribute` still naming the one
// it was at.
std::error_code KeepExtendedAttributes(const FileDescriptor& file, const Folder& folder, const NativeName& oldName,
                                       std::string& attribute) {
    const std::string old = (folder.path / oldName).string();
    std::string names;
    if (const std::error_code error = ListAttributes(old, names)) return error;
    std::string value;
    // Each step passes a name and its NUL. "user.a" and "user.bc" fill 15 bytes: they begin at 0
    // and 7, and the next step reaches 15, the end. `attribute` is set before any `continue`, so
    // the step is right then too.
    for (std::size_t at = 0; at < names.size(); at += attribute.size() + 1) {
        attribute = names.c_str() + at;
        if (const std::error_code error = ReadAttribute(old, attribute.c_str(), value)) return error;
        // An equal value is not set again, because the system may refuse to let the process set an
        // attribute that it gave the file itself.
        if (HoldsAttribute(file, attribute.c_str(), value)) continue;
        if (fsetxattr(file.Get(), attribute.c_str(), value.data(), value.size(), 0) != 0) return LastError();
    }
    // Empty after success, so that no attribute is named as the one that failed.
    attribute.clear();
    return {};
}
#else
std::error_code KeepExtendedAttributes(const FileDescriptor&, const Folder&, const NativeName&, std::string&) {
    return {};
}
#endif

// Follows links, so a link to a terminal counts. Of the devices only character devices do; a block
// device gives false, as does any error.
bool IsDeviceOrFifo(const FilePath& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    return !error && (std::filesystem::is_character_file(status) || std::filesystem::is_fifo(status));
}

std::error_code OpenForWriting(const FilePath& file, FileDescriptor& opened) {
    // Neither O_CREAT nor O_TRUNC: the file must exist and is not emptied. O_NOCTTY keeps a
    // terminal from becoming the controlling one of the process.
    opened = FileDescriptor(open(file.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    return opened.IsOpen() ? std::error_code() : LastError();
}

// write may take fewer bytes than it is given, so the loop goes on behind them: if 4 of 10 are
// taken, the next call offers 6 from offset 4. Empty `bytes` make no call.
std::error_code WriteAll(const FileDescriptor& file, std::string_view bytes) {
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

// Asks the descriptor, not a name, so it describes the written file whatever its name is by then.
// Call it after the last write, which still changes the size and time.
std::error_code ReadWritten(const FileDescriptor& file, FileIdentity& identity) {
    struct stat status {};
    if (fstat(file.Get(), &status) != 0) return LastError();
    TakeStatus(status, identity);
    return {};
}

std::error_code RenameOver(const Folder& folder, const NativeName& from, const NativeName& to) {
    // Both names lie in the one folder, so the rename does not cross file systems, which renameat
    // would refuse.
    return renameat(folder.handle.Get(), from.c_str(), folder.handle.Get(), to.c_str()) == 0 ? std::error_code()
                                                                                             : LastError();
}

void FlushFolder(const Folder& folder) { fsync(folder.handle.Get()); }

}  // namespace vellix::replacement
