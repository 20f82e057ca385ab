// The system's part of replacing a file; FileReplacement.cpp takes the steps in their order
// and names the one that fails. Each step answers with the system's reason for a failure,
// or with no error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "io/FileDescriptor.h"

namespace vellix::replacement {

// The most characters of a name in a folder (bytes on POSIX systems, UTF-16 units on Windows).
inline constexpr std::size_t kMaxNameUnits = 255;

// What the file to be replaced is, and what the new file keeps of it: on POSIX systems its
// mode, owner and group; on Windows its attributes, in `mode`.
struct OldFile {
    bool exists = false;
    bool regular = false;
    std::uint32_t mode = 0;
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
};

// A file that is not there is no error: `old.exists` is false.
std::error_code ReadOldFile(const std::filesystem::path& file, OldFile& old);

// Creates a new file `folder/prefix` and six characters that no file there has yet, for
// writing, with what it keeps of `old`, or, for a new file, what a new file gets.
std::error_code CreateTemporary(const std::filesystem::path& folder, const std::filesystem::path::string_type& prefix,
                                const OldFile& old, FileDescriptor& created, std::filesystem::path& path);

// The owner and group as far as the process may give them, and the mode; a file that
// cannot keep them becomes the writer's and loses the set-ID bits that were meant for them.
// Once the bytes are written: changing the owner and writing both take those bits off.
// Nothing to do on Windows, where CreateTemporary gave the attributes.
std::error_code KeepMetadata(const FileDescriptor& file, const OldFile& old);

// An existing file opened for writing where it begins, such as a device or a FIFO.
std::error_code OpenForWriting(const std::filesystem::path& file, FileDescriptor& opened);

std::error_code WriteAll(const FileDescriptor& file, std::string_view bytes);

// Until the bytes are on the disk.
std::error_code Flush(const FileDescriptor& file);

// `from` takes the name `to` in one step, replacing the file that had it.
std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);

// Until the folder's new entry is on the disk. A failure here leaves the new file in place,
// so it is no failure of the replacement and nothing is reported.
void FlushFolder(const std::filesystem::path& folder);

}  // namespace vellix::replacement
