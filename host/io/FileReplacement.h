// Replacing a file's text as one step: the new text goes to a temporary file beside the
// file, which then takes its name, so that a failure or a kill at any moment leaves the old
// file whole. The file stays as it was but for its text: its mode, and its owner and group
// where the process may set them; a symbolic link stays a link and its target is replaced.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "io/RegularFile.h"

namespace vellix {

struct Replacement {
    std::filesystem::path written;  // the file replaced: the target of any symbolic links
    // Temporary files that earlier replacements of the same file left when they were
    // killed, removed before this one.
    std::vector<std::filesystem::path> removedLeftovers;
};

// Throws FileError naming the file, the step that failed and the system's reason; the old
// file is then as it was and no temporary file is left.
Replacement ReplaceFileText(const std::filesystem::path& file, std::string_view text);

// The name of the temporary file that a replacement of `file` writes first, before the
// six characters that make it unique: short enough for any file name the system allows.
std::string TemporaryPrefix(const std::filesystem::path& file);

}  // namespace vellix
