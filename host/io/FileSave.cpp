/*
 * Carries a save from its checks to the rename. The constructor follows the links, opens the
 * target's folder, reads the old file's state and applies the rules before it makes the temporary
 * file. Write counts, hashes and buffers the pieces; Commit writes out the rest, carries over the
 * mode and attributes, flushes and renames. While fTemporaryName is set, the destructor removes
 * that file; Commit clears it once the rename is done, so an object serves one Commit, with every
 * Write before it.
 */
#include "io/FileSave.h"

#include <cstdio>

namespace vellix {
namespace {
using replacement::NativeName;

// Bytes gathered before one write to the system.
constexpr std::size_t kBufferSize = std::size_t{1} << 16;
// The temporary name is ".", the file's name cut to this, ".~" and the unique characters.
constexpr std::size_t kKeptNameUnits = replacement::kMaxNameUnits - 16;

// Cuts a name to at most `size` units without splitting a character: a UTF-8 sequence on
// POSIX systems, a surrogate pair on Windows.
NativeName CutName(const NativeName& name, std::size_t size) {
    if (name.size() <= size) return name;
    // name[size] is the first unit to be left out. While it continues a character, the cut moves
    // back: if units 237 to 239 are one three-byte character and size is 239, size falls to 237
    // and the whole character is dropped.
    auto continues = [](auto unit) {
        if constexpr (sizeof(unit) == 1) {
            return (static_cast<unsigned char>(unit) & 0xC0) == 0x80;
        } else {
            return unit >= 0xDC00 && unit <= 0xDFFF;
        }
    };
    while (size > 0 && continues(name[size])) --size;
    return name.substr(0, size);
}

// "story.json" gives ".story.json.~". CreateTemporary and RemoveLeftovers must both build on this
// same prefix, or leftovers would not be found again.
NativeName NativePrefix(const FilePath& file) {
    const NativeName::value_type dot = '.';
    const NativeName::value_type tilde = '~';
    NativeName prefix(1, dot);
    prefix += CutName(file.filename().native(), kKeptNameUnits);
    prefix += dot;
    prefix += tilde;
    return prefix;
}

#ifndef _WIN32
std::string OctalMode(std::uint32_t mode) {
    char text[8];
    // The mask drops the file type bits, so 0100444 prints as "0444", and at most four digits go
    // into the eight characters.
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}
#endif
}  // namespace

std::string TemporaryPrefix(const FilePath& file) { return FilePath(NativePrefix(file)).string(); }

std::string RemovedLeftoverNote(const FilePath& leftover) {
    return "Removed " + leftover.string() + ", left by a save that was interrupted.";
}

void FileSave::Fail(const std::string& step, std::error_code error) const {
    throw FileError(fFile.string() + ": cannot save: " + step + ": " + error.message());
}

void FileSave::Check(const std::string& step, std::error_code error) const {
    if (error) Fail(step, error);
}

FilePath FileSave::TemporaryPath() const { return fFolder.path / fTemporaryName; }

FileSave::FileSave(const FilePath& file, const SaveRules& rules) : fFile(file), fRules(rules) {
    if (file.filename().empty()) throw FileError(file.string() + ": cannot save: the name ends in no file name");
    // The save works on the target from here on, because a rename over the link's own name would
    // replace the link with a regular file.
    fTarget = FollowLinks(file, "cannot save");
    if (fRules.opened) {
        const FilePath leadsTo = ResolvedPath(file, "cannot save");
        if (leadsTo != fRules.opened->file) {
            throw SaveRefusal(SaveRefusal::Kind::kLeadsElsewhere,
                              file.string() + ": cannot save: the name now leads to " + leadsTo.string() + ", not to " +
                                  fRules.opened->file.string() + ", the file that was opened");
        }
    }
    // A bare name such as "story.json" has an empty parent, which stands for the current folder.
    const FilePath folder = fTarget.parent_path().empty() ? FilePath(".") : fTarget.parent_path();
    fName = fTarget.filename().native();
    Check("opening the folder " + folder.string(), replacement::OpenFolder(folder, fFolder));
    Check("reading what " + fTarget.string() + " is", replacement::ReadOldFile(fFolder, fName, fOld));
    if (fOld.exists && !fOld.regular) {
        throw FileError(file.string() + ": cannot save: " + fTarget.string() + " is no regular file");
    }
    // The rules about the old file come before RemoveLeftovers and CreateTemporary, so a refusal
    // here leaves the folder untouched.
    if (fRules.opened && fRules.refuseChanged) CheckUnchanged(*fRules.opened);
    if (fRules.refuseReadOnlyOrLinked && fOld.exists) CheckWritable();
    RemoveLeftovers();
    // This stays the last step: a constructor that throws does not run the destructor, so a check
    // that failed after it would leave the temporary file behind.
    Check("creating a temporary file in " + folder.string(),
          replacement::CreateTemporary(fFolder, NativePrefix(fTarget), fOld, fTemporary, fTemporaryName));
}

FileSave::~FileSave() {
    if (fTemporaryName.empty()) return;
    // Closed before it is removed: Windows removes no open file.
    fTemporary.Close();
    replacement::Remove(fFolder, fTemporaryName);
}

void FileSave::CheckUnchanged(const FileIdentity& opened) {
    // Throws on every call, so each test below may rely on the ones before it having passed.
    const auto changed = [&](const std::string& how) {
        throw SaveRefusal(SaveRefusal::Kind::kChangedOnDisk,
                          fFile.string() + ": cannot save: it changed on disk since it was opened" + how);
    };
    if (!fOld.exists) changed(": it was removed");
    if (fOld.identity.device != opened.device || fOld.identity.index != opened.index) {
        changed(": another file took its name");
    }
    if (!fOld.identity.SameStamp(opened)) changed("");
    // The contents are read last, when the cheaper comparisons found no difference. The hash
    // catches a change that left the same file under the name with the same stamp.
    std::uint64_t hash = 0;
    Check("reading " + fTarget.string(), replacement::HashFile(fFolder, fName, hash));
    if (hash != opened.hash) changed("");
}

void FileSave::CheckWritable() const {
    if (!fOld.writable) {
        std::string what = fFile.string() + ": cannot save: it is read-only";
#ifndef _WIN32
        what += " (mode " + OctalMode(fOld.mode) + ")";
#endif
        throw SaveRefusal(SaveRefusal::Kind::kReadOnly, what);
    }
    // The count includes this name: 2 links mean one other name, 3 links mean "2 other names".
    if (fOld.links > 1) {
        throw SaveRefusal(SaveRefusal::Kind::kOtherNames,
                          fFile.string() + ": cannot save: it has " +
                              (fOld.links == 2 ? std::string("another name (a hard link)")
                                               : std::to_string(fOld.links - 1) + " other names (hard links)") +
                              ", which a save under this name would leave with the old text");
    }
}

void FileSave::RemoveLeftovers() {
    const NativeName prefix = NativePrefix(fTarget);
    for (const NativeName& name : replacement::NamesStartingWith(fFolder, prefix)) {
        // The length must match too. For a file "a" the prefix is ".a.~", which also starts the
        // temporary names of a file "a.~b"; those are three units longer and must stay.
        if (name.size() != prefix.size() + replacement::kUniqueUnits) continue;
        if (replacement::RemoveUnlessHeld(fFolder, name)) fRemovedLeftovers.push_back(fFolder.path / name);
    }
}

// The buffer is cleared only after the write succeeded; Check throws otherwise.
void FileSave::WriteBuffer() {
    Check("writing " + TemporaryPath().string(), replacement::WriteAll(fTemporary, fBuffer));
    fBuffer.clear();
}

void FileSave::Write(std::string_view bytes) {
    // Subtracting avoids the overflow that fWritten + bytes.size() could have. It cannot wrap,
    // since fWritten grows only after this test and so stays at or below maxBytes. With a limit of
    // 100 and 90 taken, a piece of 10 passes and one of 11 is refused.
    if (bytes.size() > fRules.maxBytes - fWritten) {
        throw SaveRefusal(SaveRefusal::Kind::kTooLarge, fFile.string() + ": cannot save: it would have more than " +
                                                            std::to_string(fRules.maxBytes) + " bytes, " +
                                                            fRules.limit + "; the file on disk is as it was");
    }
    fWritten += bytes.size();
    fHash.Add(bytes);
    // The buffer is written first, which keeps the pieces in order. With 60000 bytes held, a piece
    // of 10000 would pass 65536, so the 60000 go out and the 10000 are kept; a piece of 100000
    // goes straight to the file after them.
    if (fBuffer.size() + bytes.size() > kBufferSize) {
        WriteBuffer();
        if (bytes.size() >= kBufferSize) {
            Check("writing " + TemporaryPath().string(), replacement::WriteAll(fTemporary, bytes));
            return;
        }
    }
    fBuffer.append(bytes);
}

Replacement FileSave::Commit() {
    const FilePath temporary = TemporaryPath();
    WriteBuffer();
    // After the writing, which takes the set-ID bits off a file that someone not privileged
    // writes to.
    Check("setting the mode of " + temporary.string(), replacement::KeepMode(fTemporary, fOld));
    if (fOld.exists) {
        std::string attribute;
        const std::error_code error = replacement::KeepExtendedAttributes(fTemporary, fFolder, fName, attribute);
        if (error) {
            Fail("giving " + temporary.string() +
                     (attribute.empty() ? " the extended attributes" : " the extended attribute " + attribute) +
                     " of " + fTarget.string(),
                 error);
        }
    }
    // The new bytes are on disk before they take the old file's name.
    Check("flushing " + temporary.string(), replacement::Flush(fTemporary));
    Replacement replacement;
    replacement.written = fTarget;
    replacement.removedLeftovers = fRemovedLeftovers;
    // The new file's identity is gathered before the rename, while a failure can still leave the
    // old file in place. Size and hash are those that Write gathered, so the file is not read back
    // for them.
    replacement.saved.file = ResolvedPath(fTarget, "cannot save");
    Check("reading what " + temporary.string() + " is", replacement::ReadWritten(fTemporary, replacement.saved));
    replacement.saved.size = fWritten;
    replacement.saved.hash = fHash.Value();
    if (replacement::kClosedBeforeRename) Check("closing " + temporary.string(), fTemporary.Close());
    Check("renaming " + temporary.string() + " to " + fTarget.string(),
          replacement::RenameOver(fFolder, fTemporaryName, fName));
    // The temporary name no longer exists, so the destructor has nothing to remove.
    fTemporaryName.clear();
    replacement::FlushFolder(fFolder);
    // The bytes reached the disk before the rename: a failure to close now is no failure of
    // the save, which is done.
    fTemporary.Close();
    return replacement;
}

}  // namespace vellix
