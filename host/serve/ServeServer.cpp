#include "serve/ServeServer.h"

#include <sys/resource.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <optional>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "serve/HttpConnection.h"
#include "serve/RequestRouter.h"

namespace vellix {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

// Files the process keeps for itself beside its connections: the story, the plug-ins,
// the terminal, the listening socket.
constexpr rlim_t kReservedFiles = 64;

// What a connection past the limit is told before it is closed, in one write that does not
// wait for the client.
const std::string& BusyAnswer() {
    static const std::string answer = [] {
        const std::string body = ErrorJson("the server holds as many connections as it may; try again later");
        return "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json; charset=utf-8\r\n"
               "Connection: close\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    }();
    return answer;
}

// The connections the process may hold: its limit of open files raised to the highest it
// may set, less those it keeps for itself.
std::size_t ConnectionsWithinFileLimit(std::size_t wanted) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return wanted;
    if (files.rlim_cur < files.rlim_max) {
        rlimit raised = files;
        raised.rlim_cur = files.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) files = raised;
    }
    if (files.rlim_cur == RLIM_INFINITY) return wanted;
    return files.rlim_cur <= kReservedFiles ? 1 : std::min<std::size_t>(wanted, files.rlim_cur - kReservedFiles);
}

}  // namespace

struct ServeServer::Network {
    // Binds and listens; the port it listens on.
    int Listen(const std::string& address, int port);
    void Accept(const ServeLimits& limits);

    // Declared before the context, whose end ends the connections it still holds: they
    // leave the set as they go, and their router outlives them.
    std::unordered_set<HttpConnection*> connections;
    EventStreams streams;
    std::optional<RequestGuard> guard;
    std::optional<RequestRouter> router;
    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    asio::steady_timer pause{io};
};

int ServeServer::Network::Listen(const std::string& address, int port) {
    const auto refused = [&](const std::string& why) {
        return std::runtime_error("cannot listen on " + address + ":" + std::to_string(port) + ": " + why);
    };
    boost::system::error_code error;
    const asio::ip::address ip = asio::ip::make_address(address, error);
    if (error) throw refused("not an address of this machine");
    acceptor.open(ip.is_v6() ? tcp::v6() : tcp::v4());
    // Lets a server start again at once on the port a stopped one left; a port that
    // another server listens on is still refused.
    acceptor.set_option(tcp::acceptor::reuse_address(true));
    acceptor.bind({ip, static_cast<unsigned short>(port)}, error);
    if (error) throw refused("the address is not this machine's or the port is taken");
    acceptor.listen(tcp::acceptor::max_listen_connections, error);
    if (error) throw refused(error.message());
    return acceptor.local_endpoint().port();
}

void ServeServer::Network::Accept(const ServeLimits& limits) {
    acceptor.async_accept([this, &limits](boost::system::error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted) return;
        if (error) {
            // Out of files, most likely: the waiting connection stays queued, and taking it
            // again at once would spin.
            pause.expires_after(std::chrono::milliseconds(50));
            pause.async_wait([this, &limits](boost::system::error_code waited) {
                if (!waited) Accept(limits);
            });
            return;
        }
        if (connections.size() >= limits.connections) {
            boost::system::error_code ignored;
            socket.non_blocking(true, ignored);
            socket.write_some(asio::buffer(BusyAnswer()), ignored);
        } else {
            auto connection = std::make_shared<HttpConnection>(
                std::move(socket), *router, limits, [this](HttpConnection* ended) { connections.erase(ended); });
            connections.insert(connection.get());
            connection->Start();
        }
        Accept(limits);
    });
}

ServeServer::ServeServer(ServeSession& session, const std::string& address, int port, std::string token,
                         const ServeLimits& limits)
    : fLimits(limits), fNetwork(std::make_unique<Network>()), fPort(fNetwork->Listen(address, port)) {
    fLimits.connections = ConnectionsWithinFileLimit(limits.connections);
    fNetwork->guard.emplace(std::move(token), address, fPort);
    fNetwork->router.emplace(session, *fNetwork->guard, fNetwork->streams);
    fNetwork->Accept(fLimits);
}

ServeServer::~ServeServer() = default;

const RequestGuard& ServeServer::Guard() const { return *fNetwork->guard; }

void ServeServer::Run() { fNetwork->io.run(); }

void ServeServer::Stop() {
    asio::post(fNetwork->io, [network = fNetwork.get()] {
        network->acceptor.close();
        network->pause.cancel();
        // Closing a connection may end it, which takes it out of the set.
        const std::vector<HttpConnection*> open(network->connections.begin(), network->connections.end());
        for (HttpConnection* connection : open) connection->Close();
    });
}

}  // namespace vellix
