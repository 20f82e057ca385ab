// What one operation of a session did, for a front end to show: what it changed in the
// story, or why nothing was applied, or why it was refused.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "session/ChangeReport.h"
#include "session/Words.h"

namespace vellix {

struct SessionResult {
    // Nothing was done; `reason` says why (a locked story, a disabled control, a wrong kind
    // of control, an entry the box refused, ...).
    bool refused = false;
    // What was done, for an operation that is more than an edit: "Selected 3 paragraphs."
    std::string done;
    // How the story's keep settings changed.
    ChangeReport changes;
    // Refused, or an edit that reached no setting: why ("keep with next is 2 already").
    std::string reason;
    // More that explains the state: "nothing selected; `select` paragraphs first".
    std::vector<std::string> notes;
    // The same texts in a person's words.
    struct ForPerson {
        std::string done;
        std::string reason;
        std::vector<std::string> notes;
    } forPerson;
    // The ways on from a refused save: saving anyway, over a file that changed on disk, is
    // read-only or has other names; and reading the file that changed again.
    bool canSaveAnyway = false;
    bool canReload = false;

    // The edit was taken but changed nothing in the story.
    bool NothingApplied() const { return !refused && changes.Empty() && !reason.empty(); }

    void Did(Words what) {
        done = std::move(what.console);
        forPerson.done = std::move(what.person);
    }
    void Because(Words why) {
        reason = std::move(why.console);
        forPerson.reason = std::move(why.person);
    }
    void Note(Words note) {
        notes.push_back(std::move(note.console));
        forPerson.notes.push_back(std::move(note.person));
    }

    static SessionResult Refused(Words why) {
        SessionResult result;
        result.refused = true;
        result.Because(std::move(why));
        return result;
    }
    static SessionResult Done(Words what) {
        SessionResult result;
        result.Did(std::move(what));
        return result;
    }
};

// What a front end tells of a result that was not refused, one line each: what was done,
// one line for each change in the story ("¶2–4: keep with next 0 → 2"), "nothing applied: "
// and why, and the notes.
// A group of paragraphs in more than `mostRanges` runs is named by its first and last, as
// ChangeLines names it.
std::vector<std::string> ResultLines(const SessionResult& result,
                                     std::size_t mostRanges = std::numeric_limits<std::size_t>::max());

}  // namespace vellix
