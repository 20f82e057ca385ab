// The entry point of a DLL: the system's loader calls it with each notice. The module's
// static objects are built before DllMain hears of the process attach, and end after it
// heard of the detach, as the Windows compiler's runtime does.
#include <windows.h>

#include "ModuleLifetime.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);

extern "C" BOOL WINAPI _DllMainCRTStartup(HINSTANCE module, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) vx::windows_runtime::RunStaticConstructors();
    const BOOL answer = DllMain(module, reason, reserved);
    if (reason == DLL_PROCESS_DETACH) vx::windows_runtime::RunExitList();
    return answer;
}

// A DLL that has no DllMain of its own (the SDK runtime) gets this one, which answers
// success to every notice.
extern "C" BOOL WINAPI VxDefaultDllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
#pragma comment(linker, "/alternatename:_DllMain@12=_VxDefaultDllMain@12")
