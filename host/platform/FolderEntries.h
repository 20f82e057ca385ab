// The entries of a folder, as the system lists them.
#pragma once

#include <string_view>
#include <vector>

#include "io/FilePath.h"

namespace vellix {

// The entries of `folder` whose extension is `extension` (".dll"), as paths below the
// folder, in no particular order. Throws FileError with the system's reason alone when the
// folder cannot be read.
std::vector<FilePath> FolderEntries(const FilePath& folder, std::string_view extension);

}  // namespace vellix
