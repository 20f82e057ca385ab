// The module file name query of Windows, for the Linux form of the runtime.
#include "vx/platform/Win32.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {
std::string ModulePath(HMODULE module) {
    // A null module stands for the running program.
    if (!module) {
        char buffer[PATH_MAX];
        // readlink adds no terminator, so the string is built from the returned length.
        ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    }
    Dl_info info{};
    // dladdr finds the library that contains the address used as its handle.
    if (!dladdr(module, &info) || !info.dli_fname) return {};
    char* resolved = realpath(info.dli_fname, nullptr);
    // If the path cannot be resolved, the name from the loader is returned as it is.
    if (!resolved) return info.dli_fname;
    std::string path(resolved);
    free(resolved);
    return path;
}
}  // namespace

extern "C" DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    const std::string path = ModulePath(module);
    if (path.empty()) {
        buffer[0] = '\0';
        return 0;
    }
    // An equal length is too long as well, because of the terminator: ten characters with size 10
    // store nine and return 10.
    if (path.size() >= size) {
        std::memcpy(buffer, path.data(), size - 1);
        buffer[size - 1] = '\0';
        return size;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}
