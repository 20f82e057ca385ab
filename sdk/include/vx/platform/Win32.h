// The few Windows services that plug-ins call, provided by the SDK runtime on this system.
#pragma once

#include <cstdint>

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

// The library's entry point for attach and detach notices; each plug-in defines it.
BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);
}
