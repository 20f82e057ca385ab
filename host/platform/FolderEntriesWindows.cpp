// The entries of a folder through the system's search, for the Windows-layout build, whose
// C++ library has no file system.
#include <windows.h>

#include "io/RegularFile.h"
#include "io/WindowsError.h"
#include "platform/FolderEntries.h"

namespace vellix {

std::vector<FilePath> FolderEntries(const FilePath& folder, std::string_view extension) {
    const std::wstring pattern = (folder / "*").wstring();
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) throw FileError(WindowsErrorText(GetLastError()));
    std::vector<FilePath> entries;
    do {
        const FilePath name(std::wstring(found.cFileName));
        if (name == "." || name == "..") continue;
        if (name.extension() == extension) entries.push_back(folder / name);
    } while (FindNextFileW(search, &found));
    const DWORD error = GetLastError();
    FindClose(search);
    if (error != ERROR_NO_MORE_FILES) throw FileError(WindowsErrorText(error));
    return entries;
}

}  // namespace vellix
