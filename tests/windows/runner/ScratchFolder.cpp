/*
 * Makes a new folder under the system's temporary path and deletes it with its files at the end.
 * The process ID and an attempt number form the name, so runners working side by side do not share
 * one. Failure to make it throws; failure to clean up is not reported.
 */
#include "ScratchFolder.h"

#include <windows.h>

#include <memory>
#include <string>

#include "io/RegularFile.h"
#include "io/WindowsError.h"

namespace wintest {

ScratchFolder::ScratchFolder() {
    wchar_t temporary[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, temporary);
    // Zero means failure, and a larger value is the size the buffer would have needed.
    if (length == 0 || length > MAX_PATH) {
        throw vellix::FileError("no temporary folder: " + vellix::WindowsErrorText(GetLastError()));
    }
    const vellix::FilePath parent(std::wstring(temporary, length));
    for (int attempt = 0;; ++attempt) {
        const vellix::FilePath folder =
            parent / ("vx-windows-tests-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt));
        if (CreateDirectoryW(folder.wstring().c_str(), nullptr)) {
            fPath = folder;
            return;
        }
        // Only a name already taken leads to another try, with attempts 0 to 100.
        if (GetLastError() != ERROR_ALREADY_EXISTS || attempt == 100) {
            throw vellix::FileError(folder.string() +
                                    ": cannot make the folder: " + vellix::WindowsErrorText(GetLastError()));
        }
    }
}

ScratchFolder::~ScratchFolder() {
    const std::wstring folder = fPath.wstring();
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search != INVALID_HANDLE_VALUE) {
        // Closes the search at the end of this block, before RemoveDirectoryW, which an open
        // search handle could hold up.
        const std::unique_ptr<void, decltype(&FindClose)> searching(search, &FindClose);
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring file = folder + L"\\" + name;
            // A test may leave a file read-only.
            SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(file.c_str());
        } while (FindNextFileW(search, &found));
    }
    // Succeeds only on an empty folder, so tests should put files here and no subfolders.
    RemoveDirectoryW(folder.c_str());
}

}  // namespace wintest
