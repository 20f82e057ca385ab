// The Windows form of replacing a file's text: the new text goes to a temporary file beside
// the file, reaches the disk (FlushFileBuffers), and then takes the file's name in one step
// (MoveFileExW, written through). The file's attributes are carried over.
#include <windows.h>

#include <string>
#include <system_error>
#include <utility>

#include "io/FileReplacement.h"

namespace vellix {
namespace {
namespace fs = std::filesystem;

// A name's component has at most 255 characters; the temporary name adds ".", ".~" and six.
constexpr std::size_t kKeptNameCharacters = 255 - 16;

[[noreturn]] void Fail(const fs::path& file, const std::string& step, DWORD error) {
    throw FileError(file.string() + ": cannot save: " + step + ": " +
                    std::system_category().message(static_cast<int>(error)));
}

// Removes the temporary file unless the replacement went through.
class Temporary {
public:
    Temporary(HANDLE handle, fs::path path) : fHandle(handle), fPath(std::move(path)) {}
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary() {
        if (fHandle != INVALID_HANDLE_VALUE) CloseHandle(fHandle);
        if (!fKept) DeleteFileW(fPath.c_str());
    }
    HANDLE Handle() const { return fHandle; }
    const fs::path& Path() const { return fPath; }
    bool Close() { return CloseHandle(std::exchange(fHandle, INVALID_HANDLE_VALUE)) != 0; }
    void Keep() { fKept = true; }

private:
    HANDLE fHandle;
    fs::path fPath;
    bool fKept = false;
};

std::vector<fs::path> RemoveLeftovers(const fs::path& folder, const std::wstring& prefix) {
    std::vector<fs::path> removed;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::wstring name = entry.path().filename().wstring();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!entry.is_regular_file(error)) continue;
        if (fs::remove(entry.path(), error)) removed.push_back(entry.path());
    }
    return removed;
}
}  // namespace

std::string TemporaryPrefix(const fs::path& file) {
    std::wstring prefix = L".";
    prefix += file.filename().wstring().substr(0, kKeptNameCharacters);
    prefix += L".~";
    return fs::path(prefix).string();
}

Replacement ReplaceFileText(const fs::path& file, std::string_view text) {
    if (file.filename().empty()) throw FileError(file.string() + ": cannot save: the name ends in no file name");
    Replacement replacement;
    replacement.written = file;
    const DWORD attributes = GetFileAttributesW(file.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists && GetLastError() != ERROR_FILE_NOT_FOUND && GetLastError() != ERROR_PATH_NOT_FOUND)
        Fail(file, "reading what " + file.string() + " is", GetLastError());
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        throw FileError(file.string() + ": cannot save: " + file.string() + " is no regular file");
    }
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::wstring prefix = fs::path(TemporaryPrefix(file)).wstring();
    replacement.removedLeftovers = RemoveLeftovers(folder, prefix);

    // Six characters that no other file beside it has; CREATE_NEW refuses a name that exists.
    HANDLE handle = INVALID_HANDLE_VALUE;
    fs::path path;
    for (DWORD attempt = 0; handle == INVALID_HANDLE_VALUE; ++attempt) {
        wchar_t unique[8];
        swprintf(unique, 8, L"%06lX", static_cast<unsigned long>((GetTickCount() + attempt * 7919u) & 0xFFFFFF));
        path = folder / (prefix + unique);
        handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             exists ? (attributes & ~FILE_ATTRIBUTE_READONLY) : FILE_ATTRIBUTE_NORMAL, nullptr);
        const DWORD error = GetLastError();
        if (handle == INVALID_HANDLE_VALUE && (error != ERROR_FILE_EXISTS || attempt == 100)) {
            Fail(file, "creating a temporary file in " + folder.string(), error);
        }
    }
    Temporary temporary(handle, path);
    for (std::size_t written = 0; written < text.size();) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - written, 1u << 30));
        DWORD count = 0;
        if (!WriteFile(handle, text.data() + written, chunk, &count, nullptr)) {
            Fail(file, "writing " + temporary.Path().string(), GetLastError());
        }
        written += count;
    }
    // The new text is on disk before it takes the old file's name.
    if (!FlushFileBuffers(handle)) Fail(file, "flushing " + temporary.Path().string(), GetLastError());
    if (!temporary.Close()) Fail(file, "closing " + temporary.Path().string(), GetLastError());
    if (!MoveFileExW(temporary.Path().c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        Fail(file, "renaming " + temporary.Path().string() + " to " + file.string(), GetLastError());
    }
    temporary.Keep();
    return replacement;
}

}  // namespace vellix
