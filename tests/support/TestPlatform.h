// What the tests need to know of the system they run on, in one place: a fresh folder of
// their own, the running program's module, and which file system features the system lacks.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "vx/platform/Win32.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace vxtest {

#ifdef _WIN32
inline constexpr bool kOnWindows = true;
#else
inline constexpr bool kOnWindows = false;
#endif

// The file of a plug-in library named `name`: vxtest::LibraryFile("Corvalle"), or "Corvalle.dll" on Windows.
inline std::string LibraryFile(std::string_view name) { return std::string(name) + (kOnWindows ? ".dll" : ".so"); }

// The skip message of tests of what only POSIX file systems have.
inline constexpr const char* kNoPosixModes = "Windows files have no POSIX mode bits, owners or groups";
inline constexpr const char* kNoSymbolicLinks = "symbolic links need a privilege on Windows that tests do not have";
inline constexpr const char* kNoFifos = "Windows has no FIFOs among its files";
inline constexpr const char* kNoLongPaths =
    "the file functions of the test's standard library stop at 260 characters on Windows";
inline constexpr const char* kNoByteNames =
    "Windows file names hold no double quotes and are UTF-16 text, not bytes in the system script";

// Makes a new folder under the system's temporary folder, named `prefix` and a random part
// that no folder there has yet.
inline std::filesystem::path MakeUniqueFolder(std::string_view prefix) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (;;) {
        const auto folder = std::filesystem::temp_directory_path() / (std::string(prefix) + std::to_string(random()));
        if (std::filesystem::create_directory(folder)) return folder;
    }
}

// A path under the system's temporary folder named `name` and the running process: test
// programs that run at once, from other build folders too, take names of their own.
inline std::filesystem::path ProcessTempPath(std::string_view name) {
#ifdef _WIN32
    const unsigned long process = GetCurrentProcessId();
#else
    const long process = static_cast<long>(getpid());
#endif
    return std::filesystem::temp_directory_path() / (std::to_string(process) + "-" + std::string(name));
}

// A module handle for the running test program, as an attach notice receives one: the
// program's own on Windows, any address inside it elsewhere.
inline HMODULE ThisProgramModule() {
#ifdef _WIN32
    return GetModuleHandleW(nullptr);
#else
    static int anAddressInThisProgram = 0;
    return &anAddressInThisProgram;
#endif
}

// The file of the running test program.
inline std::filesystem::path ThisProgramFile() {
#ifdef _WIN32
    wchar_t name[32768];
    const DWORD length = GetModuleFileNameW(nullptr, name, 32768);
    return std::filesystem::path(std::wstring(name, length));
#else
    return "/proc/self/exe";
#endif
}

}  // namespace vxtest
