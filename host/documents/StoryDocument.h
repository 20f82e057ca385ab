// A story as the file it comes from holds it: a story file (JSON) or an OpenDocument text,
// told apart by the file's content; and saving a story back in the form its file takes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "io/FilePath.h"
#include "io/FileReplacement.h"
#include "stories/StoryData.h"

namespace vellix {

class OpenDocumentText;

struct OpenedStory {
    StoryData story;
    // What Vellix shows otherwise than the file holds it, one line each kind.
    std::vector<std::string> notes;
    FilePath file;
    // The OpenDocument text the story came from, which a save writes into; null for a story
    // file.
    std::shared_ptr<OpenDocumentText> document;
};

// Reads the file as a regular file of at most kMaxStoryFileSize bytes: a zip package (or a
// file named .odt) as OpenDocument text, anything else as a story file; with what the file
// was as it was read, for the rules of a save, when `identity` is given. Throws StoryError.
OpenedStory OpenStoryFile(const FilePath& file, FileIdentity* identity = nullptr);

// Whether `file` is written as OpenDocument text: it ends in .odt, or it is the OpenDocument
// text that `opened` came from.
bool SavesAsOpenDocument(const FilePath& file, const OpenedStory* opened);

// Saves the story to `file` in the form SavesAsOpenDocument says: an OpenDocument text into
// the package the story came from where it came from one (only its keep settings changed),
// else a new one; a story file otherwise. The file is replaced as one step, held to the
// rules (SaveFileContents). Throws StoryError, or SaveRefusal.
Replacement SaveStoryDocument(const FilePath& file, const StoryHead& head, const StoryContents& contents,
                              const SaveRules& rules, const OpenedStory* opened);

}  // namespace vellix
