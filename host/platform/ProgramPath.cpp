#include "platform/ProgramPath.h"

#ifdef _WIN32
#include <windows.h>

#include <vector>
#endif

namespace vellix {

std::optional<FilePath> ProgramPath() {
#ifdef _WIN32
    // The buffer grows until the whole name fits, so that a long path is never cut.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), size);
        if (length == 0) return std::nullopt;
        if (length < size) return FilePath(std::wstring(buffer.data(), length));
        buffer.resize(buffer.size() * 2);
    }
#else
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return program;
#endif
}

}  // namespace vellix
