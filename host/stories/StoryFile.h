// Story files: JSON with the keys of the story schema (StorySchema.h, docs/story-format.md):
// reading them (StoryReader.cpp, and SoundStoryReader.cpp for sound files) and writing them
// (StoryWriter.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "io/FilePath.h"
#include "io/FileSave.h"
#include "stories/StoryData.h"

namespace vellix {

// A story that cannot be read: the message names the file, the line and column, and what
// was expected there.
class StoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and checks a whole story; throws StoryError and returns nothing on any fault.
StoryData ParseStory(std::string_view text, const std::string& fileName);
// Far above the largest story a person keeps; refused before anything is read. A 32-bit
// program, even with the 4 GiB of address space a 64-bit Windows gives it, must hold a story
// that takes about twice its file's size, in blocks of one piece each: half the limit.
inline constexpr std::uint64_t kMaxStoryFileSize = sizeof(void*) >= 8 ? std::uint64_t{1} << 30 : std::uint64_t{1} << 29;
// A regular file only, of at most kMaxStoryFileSize bytes.
StoryData ReadStoryFile(const FilePath& file);
// The same, and what the file was as it was read, for the rules of a save (SaveRules).
StoryData ReadStoryFile(const FilePath& file, FileIdentity& identity);
// The full reader alone, on which ParseStory falls back for what its fast reader does not
// take: for holding the fast reader to it.
StoryData ParseStoryInFull(std::string_view text, const std::string& fileName);

// The story's file text, handed a piece at a time to `write` (pieces of about a megabyte,
// each ending after a whole paragraph or style), from the story's own contents.
void WriteStory(const StoryHead& head, const StoryContents& contents,
                const std::function<void(std::string_view)>& write);
std::string FormatStory(const StoryHead& head, const StoryContents& contents);
std::string FormatStory(const StoryData& story);
// Writes the whole story to a temporary file beside the target, then renames it over the
// target, so that an interrupted save leaves the old file whole; the file keeps its mode,
// owner and group, and a symbolic link its target (FileSave). The text streams into the
// file: it never stands whole in memory. Throws StoryError, or SaveRefusal when the rules
// refuse the save. Returns the temporary files of earlier, interrupted saves of the file
// that it removed.
std::vector<FilePath> WriteStoryFile(const FilePath& file, const StoryHead& head, const StoryContents& contents);
std::vector<FilePath> WriteStoryFile(const FilePath& file, const StoryData& story);
// The same, held to the rules; with what the new file is, for the next save's rules.
Replacement SaveStoryFile(const FilePath& file, const StoryHead& head, const StoryContents& contents,
                          const SaveRules& rules);

}  // namespace vellix
