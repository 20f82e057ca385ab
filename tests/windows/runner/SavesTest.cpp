// A story saved through the shared session on this layout, whose file edge is the
// system's own here: what was saved is what the next session reads, a temporary file that
// an interrupted save left is removed and named, and a file that someone else changed since
// it was read is not written over unless the person says so, whichever way its name is
// written.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NothingLeft.h"
#include "ScratchFolder.h"
#include "TestRunner.h"
#include "app/Application.h"
#include "io/FileReplacement.h"
#include "io/RegularFile.h"
#include "session/KeepSession.h"
#include "vx/ids/VellixIDs.h"

namespace {

constexpr const char* kStory = R"({"name": "Two", "paragraphs": [{"text": "one"}, {"text": "two"}]})";
constexpr const char* kTheirStory = R"({"name": "Theirs", "paragraphs": [{"text": "one"}]})";

vellix::SessionOptions OnStory(const vellix::FilePath& story) {
    vellix::SessionOptions options;
    options.plugInFolder = vellix::Application::DefaultPlugInFolder();
    options.storyFile = story;
    return options;
}

// Selects the first paragraph and types `lines` into the panel's keep with next.
void KeepWithNext(wintest::Cases& cases, vellix::KeepSession& session, const std::string& lines) {
    for (const vellix::SessionResult& result :
         {session.Select("1"), session.Open(vellix::ViewKind::kPanel), session.Type("with-next", lines)}) {
        cases.Expect(!result.refused, "a step before the save is refused: " + result.reason);
    }
}

std::int32_t SavedKeepWithNext(const vellix::FilePath& story) {
    vellix::KeepSession session(OnStory(story));
    return session.CurrentDocument()
        .GetStory()
        .GetParagraph(0)
        ->GetAttribute(kKeepWithNextNLinesAttributeBoss)
        .value_or(-1);
}

bool Exists(const vellix::FilePath& file) {
    return GetFileAttributesW(file.wstring().c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

WINTEST(saves, WhatIsSavedIsReadAgainAndAnInterruptedSavesFileIsRemoved) {
    const wintest::NothingLeft accounting(cases);
    const wintest::ScratchFolder folder;
    const vellix::FilePath story = folder.Path() / "story.json";
    vellix::ReplaceFileContents(story, kStory);
    const vellix::FilePath leftover = folder.Path() / (vellix::TemporaryPrefix(story) + "Left01");
    vellix::ReplaceFileContents(leftover, "half a story");
    {
        vellix::KeepSession session(OnStory(story));
        KeepWithNext(cases, session, "3");
        const vellix::SessionResult saved = session.Save(std::nullopt);
        cases.Expect(!saved.refused, "the save is refused: " + saved.reason);
        const std::vector<std::string> lines = vellix::ResultLines(saved);
        cases.Expect(std::find(lines.begin(), lines.end(), vellix::RemovedLeftoverNote(leftover)) != lines.end(),
                     "the save names the leftover it removed");
        cases.Expect(!session.HasUnsavedChanges(), "the saved story has no unsaved changes");
    }
    cases.Expect(!Exists(leftover), "the interrupted save's file is removed");
    cases.ExpectEqual(SavedKeepWithNext(story), 3, "keep with next read again");
}

WINTEST(saves, AFileChangedByAnotherIsNotWrittenOverUnlessThePersonSaysSo) {
    const wintest::NothingLeft accounting(cases);
    const wintest::ScratchFolder folder;
    const vellix::FilePath story = folder.Path() / "story.json";
    // The same file, named as the person may name it in a save.
    const vellix::FilePath names[] = {story, folder.Path() / "." / "story.json",
                                      folder.Path() / "x" / ".." / "story.json"};
    for (const vellix::FilePath& name : names) {
        cases.Case(name.string());
        vellix::ReplaceFileContents(story, kStory);
        {
            vellix::KeepSession session(OnStory(story));
            KeepWithNext(cases, session, "2");
            vellix::ReplaceFileContents(story, kTheirStory);
            const vellix::SessionResult refused = session.Save(name);
            cases.Expect(refused.refused, "the save writes over the other's story");
            cases.Expect(refused.canSaveAnyway && refused.canReload, "the refusal offers Save anyway and Reload");
            cases.ExpectEqual(vellix::ReadRegularFile(story, 1 << 20, "story file"), std::string(kTheirStory),
                              "the other's story after the refusal");
            const vellix::SessionResult anyway = session.Save(name, true);
            cases.Expect(!anyway.refused, "Save anyway is refused: " + anyway.reason);
        }
        cases.ExpectEqual(SavedKeepWithNext(story), 2, "keep with next after Save anyway");
    }
}
