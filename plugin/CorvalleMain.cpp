// The library's attach handler: records the library's own file as the resource file.
#include <vector>

#include "plugin/ImplementationFactory.h"
#include "plugin/KeepResourceAccess.h"
#include "vx/platform/Win32.h"

namespace {
// The full file name of the module. The system cuts a name to the buffer it is given, so
// the buffer grows until the whole name fits and a long path never loses the resource file.
DtString ModuleFileName(HMODULE module) {
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        if (GetModuleFileNameA(module, buffer.data(), size) < size) break;
        buffer.resize(buffer.size() * 2);
    }
    DtString path;
    path.SetCString(buffer.data());
    return path;
}
}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        LinkAllFactories();
        const DtString path = ModuleFileName(module);
        RecordResourceFile(&path);
    }
    return 1;
}
