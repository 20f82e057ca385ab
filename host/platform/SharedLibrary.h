// Opening a plug-in library and finding its export: the system's loader behind one small
// interface, so that the rest of the host knows no loader of its own.
#pragma once

#include <string>

#include "io/FilePath.h"

namespace vellix {

// The file suffix of a plug-in library on this system: ".so" or ".dll".
extern const char* const kPlugInLibrarySuffix;

class SharedLibrary {
public:
    // Loads the library at its full path; throws ResourceError naming the file and the
    // system's reason when the library cannot be loaded. A file that is cut short is refused
    // before the system maps it.
    explicit SharedLibrary(const FilePath& file);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The address of the exported function, or null.
    void* Export(const char* name) const;

private:
    void* fHandle;
};

}  // namespace vellix
