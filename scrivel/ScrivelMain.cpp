// The library's attach handler: records the library's own file as the resource file.
#include "scrivel/ScrivelResourceFile.h"
#include "vx/platform/ModuleFileName.h"
#include "vx/platform/Win32.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        const DtString path = vx::ModuleFileName(module);
        scrivel::RecordResourceFile(&path);
    }
    return 1;
}
