// The local HTTP server of `vellix serve`: the page's files and the JSON API over one
// ServeSession, every request checked by the guard first and handled one at a time.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "serve/RequestGuard.h"
#include "serve/ServeSession.h"

namespace vellix {

// A request body larger than this is refused unread.
inline constexpr std::size_t kMaxRequestBytes = 16u << 10;

class ServeServer {
public:
    // Binds to the address and port (0: any free one); throws std::runtime_error when it cannot.
    ServeServer(ServeSession& session, const std::string& address, int port, std::string token);
    ~ServeServer();
    ServeServer(const ServeServer&) = delete;
    ServeServer& operator=(const ServeServer&) = delete;

    int Port() const { return fPort; }
    const RequestGuard& Guard() const { return *fGuard; }

    // Serves until Stop; call from one thread.
    void Run();
    // Waits, a few seconds at most, until Run serves, so that a Stop soon after is not lost.
    void WaitUntilServing() const;
    // From any thread; Run returns after the requests under way are answered.
    void Stop();

private:
    struct Http;

    ServeSession& fSession;
    std::unique_ptr<Http> fHttp;
    int fPort = 0;
    std::unique_ptr<RequestGuard> fGuard;
};

}  // namespace vellix
