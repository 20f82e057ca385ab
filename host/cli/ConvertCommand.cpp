/*
 * Opens the story, writes its notes to the error stream and only then saves it, so the notes
 * appear even when the save fails; a std::runtime_error from either step becomes a message and
 * status 1.
 */
#include "cli/ConvertCommand.h"

#include "characters/TerminalText.h"
#include "documents/StoryDocument.h"
#include "stories/StoryFile.h"

namespace vellix {

int RunConvert(const std::filesystem::path& in, const std::filesystem::path& out, std::ostream& err) {
    try {
        const OpenedStory opened = OpenStoryFile(in);
        for (const std::string& note : opened.notes) {
            err << "vellix: note: " << Shown(in.string()) << ": " << Shown(note) << '\n';
        }
        SaveStoryDocument(out, opened.story, opened.story.contents, {}, &opened);
    } catch (const std::runtime_error& error) {
        err << "vellix: " << ShownLines(error.what()) << '\n';
        return 1;
    }
    return 0;
}

}  // namespace vellix
