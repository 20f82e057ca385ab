// The entries of a folder through the standard library's file system.
#include "platform/FolderEntries.h"

#include <filesystem>

#include "io/RegularFile.h"

namespace vellix {

std::vector<FilePath> FolderEntries(const FilePath& folder, std::string_view extension) {
    std::error_code error;
    std::vector<FilePath> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == extension) entries.push_back(entry.path());
    }
    if (error) throw FileError(error.message());
    return entries;
}

}  // namespace vellix
