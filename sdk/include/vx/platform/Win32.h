// The few Windows services that plug-ins call. On Windows they are the system's own; on
// other systems the SDK runtime provides them.
#pragma once

#ifdef _WIN32

#include <windows.h>

#else

#include <cstdint>

#define WINAPI

using BOOL = int;
using DWORD = std::uint32_t;
using HINSTANCE = void*;
using HMODULE = HINSTANCE;
using LPVOID = void*;
using LPSTR = char*;

inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;
inline constexpr DWORD DLL_THREAD_ATTACH = 2;
inline constexpr DWORD DLL_THREAD_DETACH = 3;
inline constexpr DWORD MAX_PATH = 260;

extern "C" {
// Fills `buffer` with the full file name of the module (any address inside a loaded
// library, or null for the program). Returns the characters written without the
// terminator; when the name is cut to fit, returns `size`.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
}

#endif

// The library's entry point for attach and detach notices; each plug-in defines it, with
// the system's calling convention, under the name the system's loader looks for.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);
