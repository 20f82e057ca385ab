// Replacing a whole file's contents in one step, through a FileSave. Stories, pictures and
// the resource compiler's output are all written through it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "io/FilePath.h"
#include "io/FileSave.h"

namespace vellix {

// Throws FileError naming the file, the step that failed and the system's reason; the old
// file is then as it was and no temporary file is left.
Replacement ReplaceFileContents(const FilePath& file, std::string_view bytes);
// The same for contents made piece by piece, so that they never stand whole in memory:
// `produce` hands each piece, in order, to the function it is given, which writes it. What
// `produce` throws ends the replacement as a failed step does, and passes on.
using ContentsProducer = std::function<void(const std::function<void(std::string_view)>& write)>;
Replacement ReplaceFileContents(const FilePath& file, const ContentsProducer& produce);
// Either, held to the rules, which may refuse it with SaveRefusal.
Replacement SaveFileContents(const FilePath& file, const ContentsProducer& produce, const SaveRules& rules);
Replacement SaveFileContents(const FilePath& file, std::string_view bytes, const SaveRules& rules);

// Writes `bytes` into the device or FIFO that `file` names as they come (such as
// /dev/stdout or /dev/null), which has no contents to replace; replaces any other file as
// ReplaceFileContents does. For what a person may send anywhere, such as a picture.
Replacement WriteFileContents(const FilePath& file, std::string_view bytes);

// The name of the temporary file that a save of `file` writes first, before the six
// characters that make it unique: short enough for any file name the system allows.
std::string TemporaryPrefix(const FilePath& file);

// The sentence that tells of a removed leftover: "Removed PATH, left by a save that was
// interrupted."
std::string RemovedLeftoverNote(const FilePath& leftover);

}  // namespace vellix
