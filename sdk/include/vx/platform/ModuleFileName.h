// The full file name of a module, however long: the buffer handed to GetModuleFileNameA
// grows until the whole name fits, so that a long path is never cut.
#pragma once

#include "vx/DtString.h"
#include "vx/platform/Win32.h"

namespace vx {

// The name as 8-bit text in the system script, read into a DtString with SetCString.
DtString ModuleFileName(HMODULE module);

}  // namespace vx
