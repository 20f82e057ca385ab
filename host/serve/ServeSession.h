// The one session that `vellix serve` drives: the shared Keep Options session (Vellix, its
// plug-ins, the story, the panel or the dialog), its state as JSON, and the operations of
// the JSON API, each the session's operation of the same name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "session/KeepSession.h"
#include "session/KeptStoryLayout.h"

namespace vellix {

// A story file larger than this, or with more paragraphs, is not served.
inline constexpr std::size_t kMaxServedStoryBytes = 32u << 20;
inline constexpr std::int32_t kMaxServedParagraphs = 100'000;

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
    explicit ServeSession(const SessionOptions& options);

    // {"view", "widgets", "story", "layout", "lines", "locale", "locales", "unsaved", ...}
    ServeReply State();
    // Runs one operation, such as {"op": "type", "control": "with-next", "text": "2"}:
    // 200 with what it did and the new state; 400 for a request that names no operation
    // rightly or names a field twice; 422 with the reason and the state when the session
    // refused it; 409 with the ways on ("save-anyway", "reload") for a save refused over a
    // file that changed on disk, is read-only or has other names.
    ServeReply Command(std::string_view body);

    // Closes the open view and tells, in one line, which objects and references the
    // session holds beyond those it held once loaded; empty when none.
    std::string Leftovers();

    KeepSession& Session() { return fSession; }

private:
    std::string StateJson();
    ServeReply SaveConflict(const SessionResult& result);
    // Opens the panel again whenever no view is open: the page always shows one.
    void KeepAViewOpen();

    KeepSession fSession;
    KeptStoryLayout fLayout;
    std::size_t fLoadedObjects = 0;
    std::size_t fLoadedReferences = 0;
};

}  // namespace vellix
