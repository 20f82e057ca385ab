/*
 * Asks Windows for the absolute form of a path, with a buffer that grows until the answer fits.
 */
#include "io/WindowsFullPath.h"

#include <windows.h>

#include <vector>

namespace vellix {

std::wstring WindowsFullPath(const FilePath& file) {
    const std::wstring given = file.wstring();
    std::vector<wchar_t> full(MAX_PATH);
    for (;;) {
        const DWORD length = GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) return {};
        if (length < full.size()) return std::wstring(full.data(), length);
        // When the buffer is too small, the length returned counts the closing NUL too, so this
        // size suffices for the next turn.
        full.resize(length);
    }
}

}  // namespace vellix
