// Saving a file as one step: the new bytes go to a temporary file beside the file, reach the
// disk, and then the temporary file takes the file's name, so that a failure or a kill at any
// moment leaves the old file whole. The file stays as it was but for its contents: its mode,
// its owner and group where the process may set them, and its extended attributes and access
// control list (its attributes on Windows); a symbolic link stays a link and its target is
// replaced. Before anything is written, the save can be held to rules: a size that the file's
// readers take, the file that was opened and its contents as they were read, and a file that
// the person may write and that has no other names.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "io/ContentHash.h"
#include "io/FileDescriptor.h"
#include "io/FileIdentity.h"
#include "io/FilePath.h"
#include "io/RegularFile.h"
#include "io/ReplacementSteps.h"

namespace vellix {

// A save that one of its rules refused; the old file is as it was. `Kind` tells which rule,
// so that a front end can offer the way on: saving anyway, or reading the file again.
class SaveRefusal : public std::runtime_error {
public:
    enum class Kind {
        kTooLarge,        // the new contents would pass what the file's readers take
        kLeadsElsewhere,  // the name now leads to another file than the one opened
        kChangedOnDisk,   // someone changed, replaced or removed the file since it was read
        kReadOnly,
        kOtherNames,  // hard links, which a new file under this name would leave with the old text
    };
    SaveRefusal(Kind kind, const std::string& message) : std::runtime_error(message), fKind(kind) {}
    Kind GetKind() const { return fKind; }

private:
    Kind fKind;
};

struct SaveRules {
    // The most bytes that the file's readers take; `limit` says whose limit it is, as in "the
    // most that a story file may have".
    std::uint64_t maxBytes = std::numeric_limits<std::uint64_t>::max();
    std::string limit;
    // The file as it was read or last saved: the save refuses when the name now leads to
    // another file, and, with `refuseChanged`, when the file changed since.
    std::optional<FileIdentity> opened;
    bool refuseChanged = false;
    // Refuses a read-only file, and one that has other names.
    bool refuseReadOnlyOrLinked = false;
};

struct Replacement {
    FilePath written;  // the file replaced: the target of any symbolic links
    // Temporary files that earlier saves of the same file left when they were killed, and no
    // running save holds, removed before this one.
    std::vector<FilePath> removedLeftovers;
    FileIdentity saved;  // the new file, for the rules of the next save
};

// One save: made, written in pieces, committed. Ending it uncommitted removes its temporary
// file. Every step throws FileError naming the file, the step and the system's reason, or
// SaveRefusal; the old file is then as it was.
class FileSave {
public:
    // Checks the rules and creates the temporary file.
    explicit FileSave(const FilePath& file, const SaveRules& rules = {});
    ~FileSave();
    FileSave(const FileSave&) = delete;
    FileSave& operator=(const FileSave&) = delete;

    void Write(std::string_view bytes);
    // The bytes on the disk, then under the file's name.
    Replacement Commit();

private:
    [[noreturn]] void Fail(const std::string& step, std::error_code error) const;
    void Check(const std::string& step, std::error_code error) const;
    void CheckUnchanged(const FileIdentity& opened);
    void CheckWritable() const;
    void RemoveLeftovers();
    void WriteBuffer();
    FilePath TemporaryPath() const;

    FilePath fFile;                 // as it was named
    FilePath fTarget;               // through its links
    replacement::NativeName fName;  // the target's name in its folder
    SaveRules fRules;
    replacement::Folder fFolder;
    replacement::OldFile fOld;
    std::vector<FilePath> fRemovedLeftovers;
    FileDescriptor fTemporary;
    replacement::NativeName fTemporaryName;  // empty when there is none (any more)
    std::string fBuffer;
    std::uint64_t fWritten = 0;
    ContentHash fHash;
};

}  // namespace vellix
