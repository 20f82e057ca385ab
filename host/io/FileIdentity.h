// What a file was when it was read or saved, so that the next save can tell whether the name
// still leads to that file and whether someone else changed it meanwhile: where the name led,
// the file the system knows by that name, its size, when it was last written, and a hash of
// its bytes for a change that leaves the size and the time as they were.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "io/FilePath.h"

namespace vellix {

struct FileIdentity {
    FilePath file;             // where the name led, through every symbolic link, from the root
    std::uint64_t device = 0;  // with `index`, the file the system knows: device and inode, or
    std::uint64_t index = 0;   // volume and file index on Windows
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // the system's time of the last write, in its own units
    std::uint64_t hash = 0;     // ContentHash of the bytes

    // The same file, as far as its size and time tell; the hash decides between two that agree.
    bool SameStamp(const FileIdentity& other) const {
        return device == other.device && index == other.index && size == other.size && modified == other.modified;
    }
};

// The file that `name` leads to through its symbolic links; the name itself when it is none.
// A link to nothing yet leads to the file it names. Throws FileError, "NAME: `doing`: why".
FilePath FollowLinks(const FilePath& name, const std::string& doing);

// Where a name leads through every link of every folder on its way, from the root: the
// file that FollowLinks finds, in a folder named without links.
FilePath ResolvedPath(const FilePath& name, const std::string& doing);

// The identity of the file that `name` leads to, whose bytes were just read as `bytes`. A
// change after the reading shows at the next save: the hash is of the bytes read. Throws
// FileError naming the file.
FileIdentity IdentifyReadFile(const FilePath& name, std::string_view bytes);

// Whether the two names lead to one file that is there: the same name, or the same device
// and index.
bool SameFile(const FilePath& a, const FilePath& b);

}  // namespace vellix
