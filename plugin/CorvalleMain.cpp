// The library's attach handler: records the library's own file as the resource file.
#include "plugin/ImplementationFactory.h"
#include "plugin/KeepResourceAccess.h"
#include "vx/platform/ModuleFileName.h"
#include "vx/platform/Win32.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        LinkAllFactories();
        const DtString path = vx::ModuleFileName(module);
        RecordResourceFile(&path);
    }
    return 1;
}
