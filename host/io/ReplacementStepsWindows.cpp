// The Windows steps of saving a file: CreateFileW with the old file's attributes and no
// sharing, which holds the temporary file, WriteFile, FlushFileBuffers, and MoveFileExW
// written through, which makes the folder's new entry durable with the rename. Both Windows
// builds take them, the Windows-layout one with io/FilePath.h's own path.
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <vector>

#include "io/ContentHash.h"
#include "io/ReplacementSteps.h"

namespace vellix::replacement {
namespace {
// Must follow the failed call directly, since later calls of the system overwrite the code. The
// system category lets message() give Windows' own text.
std::error_code LastError() { return {static_cast<int>(GetLastError()), std::system_category()}; }

// Joins the halves that Windows reports as 32-bit numbers: high 1 and low 5 give 4294967301. The
// high half is widened before the shift, which would otherwise push its bits out.
void TakeInformation(const BY_HANDLE_FILE_INFORMATION& information, FileIdentity& identity) {
    identity.device = information.dwVolumeSerialNumber;
    identity.index = std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow;
    identity.size = std::uint64_t{information.nFileSizeHigh} << 32 | information.nFileSizeLow;
    // Counts steps of 100 ns from the year 1601, not the Unix nanoseconds of the POSIX steps, so
    // these times compare only with one another.
    identity.modified = static_cast<std::int64_t>(std::uint64_t{information.ftLastWriteTime.dwHighDateTime} << 32 |
                                                  information.ftLastWriteTime.dwLowDateTime);
}

// The file or folder, opened for its attributes alone and shared with every other user.
FileDescriptor OpenForAttributes(const FilePath& file) {
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder. All three kinds of
    // sharing are given, so that this short look keeps no one else from reading, writing or
    // deleting.
    return FileDescriptor(CreateFileW(file.wstring().c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}
}  // namespace

// The path alone names the folder: a missing one shows as the temporary file is created.
std::error_code OpenFolder(const FilePath& path, Folder& folder) {
    folder.path = path;
    return {};
}

std::vector<NativeName> NamesStartingWith(const Folder& folder, const NativeName& prefix) {
    std::vector<NativeName> names;
    WIN32_FIND_DATAW found{};
    // Lets the system narrow the list to `prefix` and whatever follows it. FindExInfoBasic leaves
    // out the short names, which are not used.
    const HANDLE search = FindFirstFileExW((folder.path / (prefix + L"*")).wstring().c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return names;
    // A search handle is closed with FindClose, not CloseHandle; the owner does so on the way out,
    // also if the list throws for want of memory.
    const std::unique_ptr<void, decltype(&FindClose)> searching(search, &FindClose);
    do {
        NativeName name(found.cFileName);
        // The search also matches a name by its short form.
        if (name.starts_with(prefix)) names.push_back(std::move(name));
    } while (FindNextFileW(search, &found));
    return names;
}

std::error_code ReadOldFile(const Folder& folder, const NativeName& name, OldFile& old) {
    const FilePath file = folder.path / name;
    // The attributes come first, because they tell a missing file from one that exists but cannot
    // be opened.
    const DWORD attributes = GetFileAttributesW(file.wstring().c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        // A missing folder counts as a missing file here, since OpenFolder does not look whether
        // the folder exists.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
        return {static_cast<int>(error), std::system_category()};
    }
    old.exists = true;
    // Whatever is not a folder counts as regular.
    old.regular = (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    old.writable = (attributes & FILE_ATTRIBUTE_READONLY) == 0;
    // Kept whole, for CreateTemporary to give to the new file.
    old.mode = attributes;
    const FileDescriptor opened = OpenForAttributes(file);
    BY_HANDLE_FILE_INFORMATION information{};
    // The link count and the identity can be had only from an open file. A failure here is an
    // error, although `exists` and the attributes are already filled in.
    if (!opened.IsOpen() || !GetFileInformationByHandle(opened.Get(), &information)) return LastError();
    old.links = information.nNumberOfLinks;
    TakeInformation(information, old.identity);
    return {};
}

std::error_code HashFile(const Folder& folder, const NativeName& name, std::uint64_t& hash) {
    // Sharing everything lets others go on using the file while it is hashed. It cannot be opened
    // if another program holds it without sharing reads.
    const FileDescriptor file(CreateFileW((folder.path / name).wstring().c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
    if (!file.IsOpen()) return LastError();
    ContentHash content;
    std::vector<char> buffer(1 << 20);
    for (;;) {
        DWORD count = 0;
        if (!ReadFile(file.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &count, nullptr)) {
            return LastError();
        }
        // A read that succeeds with no bytes marks the end of the file.
        if (count == 0) break;
        content.Add(std::string_view(buffer.data(), count));
    }
    hash = content.Value();
    return {};
}

std::error_code ReadIdentity(const FilePath& file, FileIdentity& identity) {
    const FileDescriptor opened = OpenForAttributes(file);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!opened.IsOpen() || !GetFileInformationByHandle(opened.Get(), &information)) return LastError();
    TakeInformation(information, identity);
    return {};
}

std::error_code CreateTemporary(const Folder& folder, const NativeName& prefix, const OldFile& old,
                                FileDescriptor& created, NativeName& name) {
    // CREATE_NEW refuses a name that is there: the next of a few tries takes another.
    const DWORD attributes = old.exists ? (old.mode & ~DWORD{FILE_ATTRIBUTE_READONLY}) : DWORD{FILE_ATTRIBUTE_NORMAL};
    // Without a condition because the body ends it: by a created file, by an error other than a
    // taken name, or at attempt 100, the 101st try.
    for (DWORD attempt = 0;; ++attempt) {
        wchar_t unique[8];
        // The low 24 bits of the clock as six hex digits, which with the NUL fit in 8 units.
        // Adding 7919 for each attempt changes the name even if the clock stood still: 0xFFFFFF at
        // attempt 1 wraps to "001EEE".
        swprintf(unique, 8, L"%06lX", static_cast<unsigned long>((GetTickCount() + attempt * 7919u) & 0xFFFFFF));
        const NativeName candidate = prefix + unique;
        // The 0 after GENERIC_WRITE is the sharing: while `created` is open, no one else can open
        // the file for its contents or delete it.
        created = FileDescriptor(CreateFileW((folder.path / candidate).wstring().c_str(), GENERIC_WRITE, 0, nullptr,
                                             CREATE_NEW, attributes, nullptr));
        if (created.IsOpen()) {
            name = candidate;
            return {};
        }
        if (GetLastError() != ERROR_FILE_EXISTS || attempt == 100) return LastError();
    }
}

// A running save opened its file without sharing: Windows removes no file that is open.
bool RemoveUnlessHeld(const Folder& folder, const NativeName& name) {
    // Needs no test of its own for a running save, as the refused deletion is the answer. False
    // also covers a name that is gone and a folder.
    return DeleteFileW((folder.path / name).wstring().c_str()) != 0;
}

std::error_code Remove(const Folder& folder, const NativeName& name) {
    return DeleteFileW((folder.path / name).wstring().c_str()) ? std::error_code() : LastError();
}

std::error_code KeepMode(const FileDescriptor&, const OldFile&) { return {}; }

std::error_code KeepExtendedAttributes(const FileDescriptor&, const Folder&, const NativeName&, std::string&) {
    return {};
}

bool IsDeviceOrFifo(const FilePath& file) {
    // Asks for no access to the contents, which is enough for GetFileType and reads nothing from a
    // device.
    const FileDescriptor opened(
        CreateFileW(file.wstring().c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!opened.IsOpen()) return false;
    const DWORD type = GetFileType(opened.Get());
    // A file on a disk has a type of its own and gives false, so it is replaced rather than
    // written into.
    return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

std::error_code OpenForWriting(const FilePath& file, FileDescriptor& opened) {
    // OPEN_EXISTING neither creates the file nor cuts it to length zero.
    opened = FileDescriptor(CreateFileW(file.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
    return opened.IsOpen() ? std::error_code() : LastError();
}

std::error_code WriteAll(const FileDescriptor& file, std::string_view bytes) {
    for (std::size_t written = 0; written < bytes.size();) {
        // WriteFile takes a 32-bit count, so at most 1 GiB goes at a time: 2.5 GiB take three
        // calls. Naming the type in std::min also keeps the min macro of windows.h from expanding.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1u << 30));
        DWORD count = 0;
        if (!WriteFile(file.Get(), bytes.data() + written, chunk, &count, nullptr)) return LastError();
        // Goes on by what was taken, not by what was offered, so a short write loses nothing.
        written += count;
    }
    return {};
}

std::error_code Flush(const FileDescriptor& file) {
    // FlushFileBuffers needs a handle opened for writing, as CreateTemporary and OpenForWriting
    // open theirs.
    return FlushFileBuffers(file.Get()) ? std::error_code() : LastError();
}

// Takes the numbers through the open handle, which works while the temporary file is shared with
// no one.
std::error_code ReadWritten(const FileDescriptor& file, FileIdentity& identity) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file.Get(), &information)) return LastError();
    TakeInformation(information, identity);
    return {};
}

// The temporary file must be closed first, because it was opened without sharing. No flag allows a
// copy, so a move that would need one fails instead of leaving a half-written file.
std::error_code RenameOver(const Folder& folder, const NativeName& from, const NativeName& to) {
    return MoveFileExW((folder.path / from).wstring().c_str(), (folder.path / to).wstring().c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? std::error_code()
               : LastError();
}

void FlushFolder(const Folder&) {}

}  // namespace vellix::replacement
