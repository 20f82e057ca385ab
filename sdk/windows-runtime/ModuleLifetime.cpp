#include "ModuleLifetime.h"

// Not stdlib.h, which declares the C runtime's atexit as imported.
#include <malloc.h>

namespace {
using StaticFunction = void(__cdecl*)();

// The bounds of the constructor table: the linker sorts the .CRT$XC sections by name,
// so every constructor of the module lies between these two.
#pragma section(".CRT$XCA", read)
#pragma section(".CRT$XCZ", read)
__declspec(allocate(".CRT$XCA")) const StaticFunction gConstructorsBegin = nullptr;
__declspec(allocate(".CRT$XCZ")) const StaticFunction gConstructorsEnd = nullptr;

// The module's exit list, grown as objects are built.
StaticFunction* gExitList = nullptr;
int gExitCount = 0;
int gExitCapacity = 0;
}  // namespace

extern "C" {
// The runtime's walk over a table of functions, skipping null entries.
void __cdecl _initterm(const StaticFunction* begin, const StaticFunction* end);

// Wins over the C runtime's atexit, which would run the destructors at process exit,
// after this module may be gone.
int __cdecl atexit(StaticFunction function) {
    if (gExitCount == gExitCapacity) {
        const int capacity = gExitCapacity == 0 ? 32 : gExitCapacity * 2;
        void* grown = realloc(gExitList, sizeof(StaticFunction) * static_cast<size_t>(capacity));
        if (!grown) return -1;
        gExitList = static_cast<StaticFunction*>(grown);
        gExitCapacity = capacity;
    }
    gExitList[gExitCount++] = function;
    return 0;
}
}

namespace vx::windows_runtime {

void RunStaticConstructors() { _initterm(&gConstructorsBegin, &gConstructorsEnd); }

void RunExitList() {
    // A destructor may hand another to atexit; it runs next.
    while (gExitCount > 0) gExitList[--gExitCount]();
    free(gExitList);
    gExitList = nullptr;
    gExitCapacity = 0;
}

}  // namespace vx::windows_runtime
