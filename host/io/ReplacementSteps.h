// The system's part of saving a file; FileSave.cpp takes the steps in their order and names
// the one that fails. Each step answers with the system's reason for a failure, or with no
// error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "io/FileDescriptor.h"
#include "io/FileIdentity.h"
#include "io/FilePath.h"

namespace vellix::replacement {

using NativeName = FilePath::string_type;

// The most characters of a name in a folder (bytes on POSIX systems, UTF-16 units on Windows).
inline constexpr std::size_t kMaxNameUnits = 255;
// The characters that make a temporary name unique, after its prefix.
inline constexpr std::size_t kUniqueUnits = 6;

// The folder that a save writes in. On POSIX systems it is held open and every name is
// taken within it, so that a folder renamed or replaced by a link meanwhile sends nothing
// elsewhere; on Windows the path alone names it.
struct Folder {
    FilePath path;
    FileDescriptor handle;
};

std::error_code OpenFolder(const FilePath& path, Folder& folder);

// What the file to be replaced is, and what the new file keeps of it: on POSIX systems its
// mode, owner and group; on Windows its attributes, in `mode`.
struct OldFile {
    bool exists = false;
    bool regular = false;
    bool writable = true;     // the writer may write it, and its mode or attributes let anyone
    std::uint64_t links = 0;  // the names it has
    std::uint32_t mode = 0;
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    FileIdentity identity;  // all but the file and the hash
};

// The names of the folder's entries that begin with `prefix`; none when the folder cannot
// be listed.
std::vector<NativeName> NamesStartingWith(const Folder& folder, const NativeName& prefix);

// A file that is not there is no error: `old.exists` is false.
std::error_code ReadOldFile(const Folder& folder, const NativeName& name, OldFile& old);
// The ContentHash of the bytes of the file named in the folder.
std::error_code HashFile(const Folder& folder, const NativeName& name, std::uint64_t& hash);
// The identity of a file by its name (all but the file and the hash).
std::error_code ReadIdentity(const FilePath& file, FileIdentity& identity);

// Creates a new file `prefix` and kUniqueUnits characters that no file in the folder has yet,
// for writing, with what it keeps of `old` (on Windows) or what a new file gets, and holds it
// (a lock on POSIX systems, no sharing on Windows) until it is closed, so that no other save
// takes it for one that an interrupted save left.
std::error_code CreateTemporary(const Folder& folder, const NativeName& prefix, const OldFile& old,
                                FileDescriptor& created, NativeName& name);
// Removes a file that an interrupted save left, unless a running save holds it; true when
// it was removed.
bool RemoveUnlessHeld(const Folder& folder, const NativeName& name);
std::error_code Remove(const Folder& folder, const NativeName& name);

// The owner and group as far as the process may give them, and the mode; a file that
// cannot keep them becomes the writer's and loses the set-ID bits that were meant for them.
// Once the bytes are written: changing the owner and writing both take those bits off.
// Nothing to do on Windows, where CreateTemporary gave the attributes.
std::error_code KeepMode(const FileDescriptor& file, const OldFile& old);
// The old file's extended attributes, its access control list among them, given to the new
// file; `attribute` names the one that could not be given. Nothing to do where the system
// keeps none.
std::error_code KeepExtendedAttributes(const FileDescriptor& file, const Folder& folder, const NativeName& oldName,
                                       std::string& attribute);

// Whether `file` is a device or a FIFO, written into as it is rather than replaced; false for
// a file that is not there.
bool IsDeviceOrFifo(const FilePath& file);
// An existing file opened for writing where it begins, such as a device or a FIFO.
std::error_code OpenForWriting(const FilePath& file, FileDescriptor& opened);

std::error_code WriteAll(const FileDescriptor& file, std::string_view bytes);

// Until the bytes are on the disk.
std::error_code Flush(const FileDescriptor& file);
// The device, index and time of the last write of an open file.
std::error_code ReadWritten(const FileDescriptor& file, FileIdentity& identity);

// Windows renames no file that is open; elsewhere the new file stays open, and held, until it
// has its name.
#ifdef _WIN32
inline constexpr bool kClosedBeforeRename = true;
#else
inline constexpr bool kClosedBeforeRename = false;
#endif

// `from` takes the name `to` in one step, replacing the file that had it.
std::error_code RenameOver(const Folder& folder, const NativeName& from, const NativeName& to);

// Until the folder's new entry is on the disk. A failure here leaves the new file in place,
// so it is no failure of the save and nothing is reported.
void FlushFolder(const Folder& folder);

}  // namespace vellix::replacement
