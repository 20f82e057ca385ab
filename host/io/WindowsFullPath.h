// The full path of a name as Windows makes it, for the system's calls that want one.
#pragma once

#include <string>

#include "io/FilePath.h"

namespace vellix {

// Absolute, with "." and ".." taken away, in UTF-16 and however long; empty when the system
// makes none (GetLastError says why).
std::wstring WindowsFullPath(const FilePath& file);

}  // namespace vellix
