// The library's attach handler: records the library's own file as the resource file.
#include <vector>

#include "scrivel/ScrivelResourceFile.h"
#include "vx/platform/Win32.h"

namespace {
// The full file name of the module. The buffer grows until the whole name fits, so that a
// long path is never cut and the resource file lost.
DtString ModuleFileName(HMODULE module) {
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = GetModuleFileNameA(module, buffer.data(), size);
        if (length < size) break;
        buffer.resize(buffer.size() * 2);
    }
    DtString path;
    path.SetCString(buffer.data());
    return path;
}
}  // namespace

extern "C" BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        const DtString path = ModuleFileName(module);
        scrivel::RecordResourceFile(&path);
    }
    return 1;
}
