// Answers one request that the parser read: the guard first, then the page's files, which
// hold nothing secret and are served to any request of the server's own site, and the JSON
// API, which needs the token. The session's operations run here, one request at a time.
#pragma once

#include "serve/HttpMessages.h"
#include "serve/RequestGuard.h"
#include "serve/ServeSession.h"

namespace vellix {

class RequestRouter {
public:
    RequestRouter(ServeSession& session, const RequestGuard& guard) : fSession(session), fGuard(guard) {}

    // Throws only what the session throws unexpectedly; the connection answers that 500.
    HttpAnswer Answer(const HttpRequest& request);

private:
    HttpAnswer AnswerApi(const HttpRequest& request, std::string_view path);

    ServeSession& fSession;
    const RequestGuard& fGuard;
};

}  // namespace vellix
