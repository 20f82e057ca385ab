// The one session that `vellix serve` drives, for every browser window that shows the page:
// the shared Keep Options session (Vellix, its plug-ins, the story, the panel or the dialog),
// the operations of the JSON API, each the session's operation of the same name, and what
// each window is sent of it. Every answer names the revision of what the windows share
// (RevisionLog) and carries, beside the panel's state, only what changed since the revision
// the window showed: the paragraphs and pages that changed, which the page then asks for by
// range as they come into view. Each window has its selection of its own (PageWindows); the
// dialog belongs to the window that opened it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "serve/BrokenIndex.h"
#include "serve/PageWindows.h"
#include "serve/RevisionLog.h"
#include "session/KeepSession.h"
#include "session/KeptStoryLayout.h"
#include "session/ViewSnapshot.h"

namespace vellix {

// What vellix serve opens of a story: what the story readers take.
StoryLimits ServedStoryLimits();

// The most items one request for rows, pages or broken rules asks for.
inline constexpr std::uint64_t kMaxRowsAsked = 500;
inline constexpr std::uint64_t kMaxPagesAsked = 64;
inline constexpr std::uint64_t kMaxBrokenAsked = 500;

// {"error": message}; bytes of the message that are not UTF-8, such as those a request
// sent, are written as U+FFFD.
std::string ErrorJson(std::string_view message);

struct ServeReply {
    int status = 200;
    std::string body;  // JSON
};

class ServeSession {
public:
    // Loads as the console does and opens the panel; throws SessionError.
    explicit ServeSession(const SessionOptions& options, const StoryLimits& limits = ServedStoryLimits());

    // `window` names the browser window as PageWindows takes it; empty for a client that names
    // none.

    // The window's state whole: {"revision", "reset": true, "locale", "locales",
    // "cellWords", "unsaved", "undo", "redo", "canSave", "hint", "dialog", "resettable",
    // "view", "widgets", "story", "layout", "layoutError", "notes"}.
    ServeReply State(std::string_view window);
    // What changed for the window since `revision`: the same keys but the notes, "locales" and
    // "cellWords", the story's "styles", "view" and "widgets" only where they changed, and
    // "changed": {"rows": [[first, last], ...], "pages": [first, last] or null}, with
    // "rowItems" and "pageItems", the rows and pages themselves, where they are at most 100
    // rows and 4 pages. The whole state, with "reset", where the revision is too old to tell
    // or of another story.
    ServeReply Changes(std::string_view window, std::uint64_t revision);
    // Runs one operation, such as {"op": "type", "control": "with-next", "text": "2",
    // "revision": 7}: 200 with what it did and what changed since the revision the window
    // showed; 400 for a request that names no operation rightly or names a field twice; 409
    // when the revision it carries is not the current one (another window changed what they
    // share) or for a save refused over a file that changed on disk, is read-only or has
    // other names, with the ways on; 422 with the reason when the session refused it or the
    // dialog is open in another window.
    ServeReply Command(std::string_view window, std::string_view body);

    // Paragraphs `first` to `last` (from 1; those past the story are left out), pages, and
    // the rules the layout could not keep, by their place in its list; 400 for a range that
    // is empty or longer than the limit.
    ServeReply Rows(std::uint64_t first, std::uint64_t last);
    ServeReply Pages(std::uint64_t first, std::uint64_t last);
    ServeReply Broken(std::uint64_t first, std::uint64_t last);

    std::uint64_t Revision() const { return fLog.Current(); }

    // Closes the open view and tells, in one line, which objects and references the
    // session holds beyond those it held once loaded; empty when none.
    std::string Leftovers();

    KeepSession& Session() { return fSession; }

private:
    // The window, its selection taken by the document unless the dialog is open.
    PageWindow& Enter(std::string_view name);
    bool DialogElsewhere(const PageWindow& window) const;
    // After an operation: a view open, the window's selection kept, the dialog's window, the
    // layout composed again and the revision recorded.
    void Settle(PageWindow& window);
    void UpdateLayout();
    SharedState Shared();
    // What the window is sent: the whole state, or what changed since `revision`.
    std::string StateJson(PageWindow& window, std::optional<std::uint64_t> revision);
    // "changed": the ranges of rows and pages, and the rows and pages themselves when few.
    void AppendChanged(std::string& out, const std::vector<ParagraphRange>& rows, composer::PageRange pages);
    std::string ViewJsonOf(const PageWindow& window);
    std::string LayoutJsonOf();
    // The page of the first selected paragraph; null for none.
    std::optional<std::size_t> SelectionPage(const PageWindow& window);
    ServeReply Refusal(int status, const Words& why, PageWindow& window, std::uint64_t since);
    // The session's string tables, for texts a person reads.
    Translator Translation();
    ServeReply SaveConflict(const SessionResult& result, PageWindow& window, std::uint64_t since);
    // Opens the panel again whenever no view is open: the page always shows one.
    void KeepAViewOpen();

    KeepSession fSession;
    KeptStoryLayout fLayout;
    std::string fLayoutError;  // empty when the story is laid out
    BrokenIndex fBroken;
    PageWindows fWindows;
    std::string fCurrentWindow;                // whose selection the document holds
    std::optional<std::string> fDialogWindow;  // whose dialog is open
    std::uint64_t fStoryGeneration = 0;
    RevisionLog fLog{SharedState{}};
    std::size_t fLoadedObjects = 0;
    std::size_t fLoadedReferences = 0;
};

}  // namespace vellix
