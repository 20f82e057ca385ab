#include "platform/SharedLibrary.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "resources/ElfSegments.h"
#include "resources/LibraryFile.h"
#include "resources/ResourceStore.h"

namespace vellix {

#ifdef _WIN32

const char* const kPlugInLibrarySuffix = ".dll";

namespace {
// The system's text for an error code, without the line end it carries.
std::string SystemMessage(DWORD error) {
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string message = length && text ? std::string(text, length) : std::string();
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
        message.pop_back();
    }
    return "error " + std::to_string(error) + (message.empty() ? "" : ": " + message);
}
}  // namespace

SharedLibrary::SharedLibrary(const std::filesystem::path& file) {
    // The full path in UTF-16, however long; the library's own folder and then the program's
    // are searched for the libraries it imports, never the current folder.
    OpenLibraryFile(file);  // a regular file of a size a library may have, before the loader sees it
    const std::wstring path = std::filesystem::absolute(file).wstring();
    fHandle =
        LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!fHandle) throw ResourceError(file.string() + ": not a loadable library: " + SystemMessage(GetLastError()));
}

SharedLibrary::~SharedLibrary() { FreeLibrary(static_cast<HMODULE>(fHandle)); }

void* SharedLibrary::Export(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(fHandle), name));
}

#else

const char* const kPlugInLibrarySuffix = ".so";

SharedLibrary::SharedLibrary(const std::filesystem::path& file) {
    CheckLoadableSegments(file);
    fHandle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!fHandle) {
        const char* reason = dlerror();
        throw ResourceError(file.string() + ": not a loadable library: " + (reason ? reason : "unknown error"));
    }
}

SharedLibrary::~SharedLibrary() { dlclose(fHandle); }

void* SharedLibrary::Export(const char* name) const { return dlsym(fHandle, name); }

#endif

}  // namespace vellix
