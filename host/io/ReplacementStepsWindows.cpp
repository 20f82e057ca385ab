// The Windows steps of replacing a file: CreateFileW with the old file's attributes,
// WriteFile, FlushFileBuffers, and MoveFileExW written through, which makes the folder's
// new entry durable with the rename.
#include <windows.h>

#include <algorithm>
#include <cwchar>

#include "io/ReplacementSteps.h"

namespace vellix::replacement {
namespace {
std::error_code LastError() { return {static_cast<int>(GetLastError()), std::system_category()}; }
}  // namespace

std::error_code ReadOldFile(const std::filesystem::path& file, OldFile& old) {
    const DWORD attributes = GetFileAttributesW(file.c_str());
    // The error is stored before it is compared. A missing file or a missing folder on the way
    // leaves `old` at its defaults, so exists stays false.
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
        return {static_cast<int>(error), std::system_category()};
    }
    old.exists = true;
    // Whatever is no directory counts as regular here. All attribute bits go into mode, from which
    // CreateTemporary takes them.
    old.regular = (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    old.mode = attributes;
    return {};
}

// The new file gets the old attributes without the read-only bit, so 0x21 becomes 0x20. `path` is
// set only on success.
std::error_code CreateTemporary(const std::filesystem::path& folder, const std::wstring& prefix, const OldFile& old,
                                FileDescriptor& created, std::filesystem::path& path) {
    // CREATE_NEW refuses a name that is there: the next of a few tries takes another.
    const DWORD attributes = old.exists ? (old.mode & ~DWORD{FILE_ATTRIBUTE_READONLY}) : DWORD{FILE_ATTRIBUTE_NORMAL};
    // Attempts 0 to 100 make at most 101 tries, and only a name that is taken leads to another
    // one.
    for (DWORD attempt = 0;; ++attempt) {
        wchar_t unique[8];
        // The mask leaves 24 bits, which always fit six hexadecimal digits: 0x1A2B gives 001A2B.
        // With the terminator that is seven of the eight characters. The step of 7919 gives the
        // next try another name even when the tick count has not moved on.
        swprintf(unique, 8, L"%06lX", static_cast<unsigned long>((GetTickCount() + attempt * 7919u) & 0xFFFFFF));
        const std::filesystem::path candidate = folder / (prefix + unique);
        // A share mode of 0 keeps others from opening the file until this handle is closed.
        created =
            FileDescriptor(CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr));
        if (created.IsOpen()) {
            path = candidate;
            return {};
        }
        if (GetLastError() != ERROR_FILE_EXISTS || attempt == 100) return LastError();
    }
}

std::error_code KeepMetadata(const FileDescriptor&, const OldFile&) { return {}; }

std::error_code OpenForWriting(const std::filesystem::path& file, FileDescriptor& opened) {
    // Sharing for reading and writing lets the open succeed beside others who have the file open
    // and share it too. OPEN_EXISTING never creates a file.
    opened = FileDescriptor(CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    return opened.IsOpen() ? std::error_code() : LastError();
}

std::error_code WriteAll(const FileDescriptor& file, std::string_view bytes) {
    for (std::size_t written = 0; written < bytes.size();) {
        // WriteFile takes a 32-bit count, so larger texts go in pieces of at most 1 GiB: 2.5 GiB
        // takes at least three calls.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1u << 30));
        DWORD count = 0;
        if (!WriteFile(file.Get(), bytes.data() + written, chunk, &count, nullptr)) return LastError();
        // Moves on by what was really written, not by what was offered.
        written += count;
    }
    return {};
}

std::error_code Flush(const FileDescriptor& file) {
    // FlushFileBuffers needs a handle with write access, which both opening functions here ask
    // for.
    return FlushFileBuffers(file.Get()) ? std::error_code() : LastError();
}

std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Without MOVEFILE_REPLACE_EXISTING an existing `to` would make the call fail. Copying is not
    // allowed by the flags, so a move to another volume fails instead of becoming a copy that is
    // not one step.
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? std::error_code()
                                                                                                     : LastError();
}

void FlushFolder(const std::filesystem::path&) {}

}  // namespace vellix::replacement
