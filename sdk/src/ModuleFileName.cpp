/*
 * Returns a module's path, doubling the buffer until it fits.
 */
#include "vx/platform/ModuleFileName.h"

#include <vector>

namespace vx {

DtString ModuleFileName(HMODULE module) {
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        // A result equal to the size means the name was cut off.
        if (GetModuleFileNameA(module, buffer.data(), size) < size) break;
        buffer.resize(buffer.size() * 2);
    }
    DtString path;
    path.SetCString(buffer.data());
    return path;
}

}  // namespace vx
