// Delivers the attach and detach notices to a plug-in library's DllMain, as the Windows
// loader does. This object must be the last one linked into the library, so that the
// notice comes after every static object of the library is constructed.
#include "vx/platform/Win32.h"

extern "C" void* __dso_handle;

namespace {
HMODULE OwnModule() { return &__dso_handle; }

__attribute__((constructor)) void NotifyProcessAttach() { DllMain(OwnModule(), DLL_PROCESS_ATTACH, nullptr); }
__attribute__((destructor)) void NotifyProcessDetach() { DllMain(OwnModule(), DLL_PROCESS_DETACH, nullptr); }
}  // namespace
