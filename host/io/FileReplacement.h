// Replacing a file's contents as one step: the new bytes go to a temporary file beside the
// file, reach the disk, and then the temporary file takes the file's name, so that a failure
// or a kill at any moment leaves the old file whole. The file stays as it was but for its
// contents: its mode, and its owner and group where the process may set them (its
// attributes on Windows); a symbolic link stays a link and its target is replaced.
// Stories, pictures and the resource compiler's output are all written through it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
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
Replacement ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes);
// The same for contents made piece by piece, so that they never stand whole in memory:
// `produce` hands each piece, in order, to the function it is given, which writes it. What
// `produce` throws ends the replacement as a failed step does, and passes on.
using ContentsProducer = std::function<void(const std::function<void(std::string_view)>& write)>;
Replacement ReplaceFileContents(const std::filesystem::path& file, const ContentsProducer& produce);

// Writes `bytes` into the device or FIFO that `file` names as they come (such as
// /dev/stdout or /dev/null), which has no contents to replace; replaces any other file as
// ReplaceFileContents does. For what a person may send anywhere, such as a picture.
Replacement WriteFileContents(const std::filesystem::path& file, std::string_view bytes);

// The name of the temporary file that a replacement of `file` writes first, before the
// six characters that make it unique: short enough for any file name the system allows.
std::string TemporaryPrefix(const std::filesystem::path& file);

// The sentence that tells of a removed leftover: "Removed PATH, left by a save that was
// interrupted."
std::string RemovedLeftoverNote(const std::filesystem::path& leftover);

}  // namespace vellix
