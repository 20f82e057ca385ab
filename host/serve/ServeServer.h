// The local HTTP server of `vellix serve`: the page's files and the JSON API over one
// ServeSession. One thread reads every connection as its bytes come and runs the session's
// operations one at a time, so a slow or idle client holds a connection, never the server;
// the limits bound how many and for how long.
#pragma once

#include <memory>
#include <string>

#include "serve/RequestGuard.h"
#include "serve/ServeLimits.h"
#include "serve/ServeSession.h"

namespace vellix {

class ServeServer {
public:
    // Listens on the address and port (0: any free one) at once; throws std::runtime_error
    // when it cannot. Raises the process's limit of open files as far as it may, for the
    // connections.
    ServeServer(ServeSession& session, const std::string& address, int port, std::string token,
                const ServeLimits& limits = {});
    ~ServeServer();
    ServeServer(const ServeServer&) = delete;
    ServeServer& operator=(const ServeServer&) = delete;

    int Port() const { return fPort; }
    const RequestGuard& Guard() const;
    // The connections served at once, after the limit of open files.
    std::size_t ConnectionLimit() const { return fLimits.connections; }

    // Serves until Stop; call from one thread. Connections made before it are served too.
    void Run();
    // From any thread, also before Run: Run returns once every connection is closed, after
    // the operation under way.
    void Stop();

private:
    struct Network;

    ServeLimits fLimits;
    std::unique_ptr<Network> fNetwork;
    int fPort;
};

}  // namespace vellix
