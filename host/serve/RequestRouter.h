// Answers one request that the parser read: the guard first, then the page's files, which
// hold nothing secret and are served to any request of the server's own site, and the JSON
// API, which needs the token. The session's operations run here, one request at a time; an
// operation that makes a new revision of what the windows share is told to every event
// stream.
#pragma once

#include <memory>
#include <string>

#include "serve/EventStreams.h"
#include "serve/HttpMessages.h"
#include "serve/RequestGuard.h"
#include "serve/ServeSession.h"

namespace vellix {

struct RoutedAnswer {
    HttpAnswer answer;
    // The request opened an event stream: the connection sends MakeEventStreamHead() instead
    // of `answer`, then the events it is given.
    bool opensEvents = false;
};

class RequestRouter {
public:
    RequestRouter(ServeSession& session, const RequestGuard& guard, EventStreams& streams)
        : fSession(session), fGuard(guard), fStreams(streams) {}

    // Throws only what the session throws unexpectedly; the connection answers that 500.
    RoutedAnswer Answer(const HttpRequest& request);

    // An event stream opened: it is told the revisions from now on. The first event to send
    // it, the current revision, so that a window that missed one asks what changed.
    std::string OpenEvents(std::weak_ptr<EventSink> sink);

private:
    RoutedAnswer AnswerApi(const HttpRequest& request, std::string_view path, std::string_view query);

    ServeSession& fSession;
    const RequestGuard& fGuard;
    EventStreams& fStreams;
};

}  // namespace vellix
