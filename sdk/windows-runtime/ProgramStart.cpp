// The entry point of a program: the C runtime's arguments and environment, the program's
// static objects, main, then the objects' end before the C runtime's exit.
#include <corecrt_startup.h>
#include <stdlib.h>

#include "ModuleLifetime.h"

// The program's main, named by its symbol: C++ does not let a program call main.
extern "C" int __cdecl ProgramMain(int argc, char** argv) __asm__("_main");

extern "C" int __cdecl mainCRTStartup() {
    _set_app_type(_crt_console_app);
    _configure_narrow_argv(_crt_argv_unexpanded_arguments);
    _initialize_narrow_environment();
    vx::windows_runtime::RunStaticConstructors();
    const int status = ProgramMain(*__p___argc(), *__p___argv());
    vx::windows_runtime::RunExitList();
    exit(status);
}
