/*
 * Chooses between the two forms of a story at both ends, reading and saving. Opening judges by the
 * first bytes or the .odt ending; a package is read whole and kept in the OpenedStory, and
 * anything else goes to the story file reader. Saving takes that OpenedStory back, so that a
 * package can be written into rather than replaced by a new one. Without VX_OPEN_DOCUMENT every
 * file is read as a story file, and a save as OpenDocument text throws.
 */
#include "documents/StoryDocument.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "io/FileIdentity.h"
#include "io/RegularFile.h"
#include "stories/StoryFile.h"

#ifdef VX_OPEN_DOCUMENT
#include "odt/OpenDocumentText.h"
#endif

namespace vellix {
namespace {

bool EndsInOdt(const FilePath& file) {
    std::string extension = file.extension().string();
    // Makes "A.ODT" match as well. The parameter is an unsigned char because std::tolower is
    // undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".odt";
}

}  // namespace

OpenedStory OpenStoryFile(const FilePath& file, FileIdentity* identity) {
    OpenedStory opened;
    opened.file = file;
#ifdef VX_OPEN_DOCUMENT
    try {
        // The first bytes tell a package, which is read whole; a story file's own reader
        // reads it.
        RegularFile start = OpenRegularFile(file, kMaxStoryFileSize, "story file");
        std::string first(static_cast<std::size_t>(std::min<std::uint64_t>(4, start.Size())), '\0');
        // When the read fails, the buffer is emptied so that its filler zeros are not judged as
        // the file's start.
        if (!start.ReadAt(0, std::span(reinterpret_cast<std::uint8_t*>(first.data()), first.size()))) first.clear();
        if (IsZipPackage(first) || EndsInOdt(file)) {
            std::string bytes = ReadRegularFile(file, kMaxStoryFileSize, "story file");
            // Must come before the next line, which moves the bytes away: the identity hashes the
            // same bytes that the document is built from.
            if (identity) *identity = IdentifyReadFile(file, bytes);
            opened.document = std::make_shared<OpenDocumentText>(std::move(bytes), file.string());
            opened.story = opened.document->Story();
            opened.notes = opened.document->Notes();
            return opened;
        }
    } catch (const FileError& error) {
        throw StoryError(error.what());
    }
#endif
    opened.story = identity ? ReadStoryFile(file, *identity) : ReadStoryFile(file);
    return opened;
}

bool SavesAsOpenDocument(const FilePath& file, const OpenedStory* opened) {
    // The second test catches a package opened under a name without .odt, even when it is saved
    // through another name for the same file.
    return EndsInOdt(file) || (opened && opened->document && SameFile(file, opened->file));
}

Replacement SaveStoryDocument(const FilePath& file, const StoryHead& head, const StoryContents& contents,
                              const SaveRules& rules, const OpenedStory* opened) {
    if (!SavesAsOpenDocument(file, opened)) return SaveStoryFile(file, head, contents, rules);
#ifdef VX_OPEN_DOCUMENT
    // The package is reused even when the target is a different .odt file.
    const std::string bytes =
        opened && opened->document ? opened->document->Saved(head, contents) : NewOpenDocumentText(head, contents);
    try {
        return SaveFileContents(file, bytes, rules);
    } catch (const FileError& error) {
        throw StoryError(error.what());
    }
#else
    throw StoryError(file.string() + ": this build of Vellix writes no OpenDocument text");
#endif
}

}  // namespace vellix
