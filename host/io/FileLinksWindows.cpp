// Where a name leads in the Windows-layout build, whose C++ library has no file system: the
// name as it is given, whose symbolic links the system's own calls follow, and from the root
// the full path that the system makes of it.
#include <windows.h>

#include "io/FileIdentity.h"
#include "io/RegularFile.h"
#include "io/WindowsError.h"
#include "io/WindowsFullPath.h"

namespace vellix {

FilePath FollowLinks(const FilePath& name, const std::string&) { return name; }

FilePath ResolvedPath(const FilePath& name, const std::string& doing) {
    const std::wstring full = WindowsFullPath(name);
    if (full.empty()) {
        throw FileError(name.string() + ": " + doing + ": finding where it leads: " + WindowsErrorText(GetLastError()));
    }
    return FilePath(full);
}

}  // namespace vellix
