#include "platform/SharedLibrary.h"

#ifdef _WIN32
#include <windows.h>

#include "io/WindowsError.h"
#include "io/WindowsFullPath.h"
#else
#include <dlfcn.h>

#include "resources/ElfSegments.h"
#endif

#include "resources/LibraryFile.h"
#include "resources/ResourceStore.h"

namespace vellix {

#ifdef _WIN32

const char* const kPlugInLibrarySuffix = ".dll";

SharedLibrary::SharedLibrary(const FilePath& file) {
    // The library's own folder and then the program's are searched for the libraries it
    // imports, never the current folder.
    OpenLibraryFile(file);  // a regular file of a size a library may have, before the loader sees it
    std::wstring path = WindowsFullPath(file);
    if (path.empty()) path = file.wstring();
    fHandle =
        LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!fHandle) {
        throw ResourceError(file.string() + ": not a loadable library: " + WindowsErrorText(GetLastError()));
    }
}

SharedLibrary::~SharedLibrary() { FreeLibrary(static_cast<HMODULE>(fHandle)); }

void* SharedLibrary::Export(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(fHandle), name));
}

#else

const char* const kPlugInLibrarySuffix = ".so";

SharedLibrary::SharedLibrary(const FilePath& file) {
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
