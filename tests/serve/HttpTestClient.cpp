/*
 * Talks HTTP/1.1 to a server on the loopback address over a plain socket, leaving a test in
 * control of the exact bytes sent. Free functions build the request text, which the test passes to
 * Send. Received bytes gather in fPending, which Read and ReadUntil consume from the front, so
 * what follows one reply waits there for the next call. Each reading call fixes one deadline at
 * its start and shares it among its waits.
 */
#include "HttpTestClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <limits>

namespace vxtest {
namespace {

namespace http = boost::beast::http;

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts are needed because std::tolower is undefined for negative values, which a
        // plain char may hold.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// A deadline already past gives 0, since poll takes a negative timeout as waiting without limit.
int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

// Returns the first match. An absent header and one with an empty value both give an empty string;
// HasHeader tells them apart.
std::string HttpReply::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (SameName(key, name)) return value;
    }
    return {};
}

bool HttpReply::HasHeader(std::string_view name) const {
    for (const auto& header : headers) {
        if (SameName(header.first, name)) return true;
    }
    return false;
}

// Headers are complete lines without their line ends. A body gets a Content-Length unless a line
// reads "Transfer-Encoding: chunked", in any case but with that exact spacing. The body is
// appended as it is, so a chunked one must already be framed, as ChunkedBody does.
std::string HttpRequestText(std::string_view method, std::string_view target, std::string_view host,
                            const std::vector<std::string>& headers, std::string_view body) {
    std::string text = std::string(method) + " " + std::string(target) + " HTTP/1.1\r\n";
    if (!host.empty()) text += "Host: " + std::string(host) + "\r\n";
    bool chunked = false;
    for (const std::string& header : headers) {
        text += header + "\r\n";
        chunked = chunked || SameName(header, "Transfer-Encoding: chunked");
    }
    if (!body.empty() && !chunked) text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return text + "\r\n" + std::string(body);
}

// Sizes are written in hexadecimal and a zero-sized chunk ends the body. For "hello" with chunk 2
// the parts are "he", "ll" and "o", with sizes 2, 2 and 1. The chunk size must be at least 1, or
// the loop would not advance.
std::string ChunkedBody(std::string_view body, std::size_t chunk) {
    std::string text;
    char size[32];
    for (std::size_t at = 0; at < body.size(); at += chunk) {
        const std::string_view part = body.substr(at, chunk);
        std::snprintf(size, sizeof size, "%zx\r\n", part.size());
        text += size + std::string(part) + "\r\n";
    }
    return text + "0\r\n\r\n";
}

HttpTestClient::HttpTestClient(int port) {
    fSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fSocket < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fSocket);
        // Marks the client as unconnected and keeps the destructor from closing the descriptor a
        // second time.
        fSocket = -1;
        return;
    }
    const int yes = 1;
    ::setsockopt(fSocket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
}

HttpTestClient::~HttpTestClient() {
    if (fSocket >= 0) ::close(fSocket);
}

bool HttpTestClient::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take just part of the bytes, so the loop goes on with the rest. MSG_NOSIGNAL
        // turns a write to a closed connection into an error instead of a SIGPIPE that would end
        // the test process.
        const ssize_t sent = ::send(fSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// A timeout, a closed connection and a socket error all give false.
bool HttpTestClient::Receive(std::chrono::steady_clock::time_point deadline) {
    pollfd ready{fSocket, POLLIN, 0};
    if (::poll(&ready, 1, MillisecondsUntil(deadline)) <= 0) return false;
    char bytes[65536];
    const ssize_t received = ::recv(fSocket, bytes, sizeof bytes, 0);
    if (received <= 0) return false;
    fPending.append(bytes, static_cast<std::size_t>(received));
    return true;
}

std::optional<HttpReply> HttpTestClient::Read(std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    http::response_parser<http::string_body> parser;
    // Beast's default limits on body and header size would reject large replies, so both are
    // raised, the header's to 1 MiB.
    parser.body_limit(std::numeric_limits<std::uint64_t>::max());
    parser.header_limit(1u << 20);
    while (!parser.is_done()) {
        boost::beast::error_code error;
        const std::size_t used = fPending.empty() ? 0 : parser.put(boost::asio::buffer(fPending), error);
        fPending.erase(0, used);
        if (error && error != http::error::need_more) return std::nullopt;
        if (parser.is_done()) break;
        // With need_more the parser cannot go on with the bytes it left in fPending, so more must
        // be received even though the buffer is not empty. Otherwise the loop would spin on the
        // same bytes.
        if ((fPending.empty() || error == http::error::need_more) && !Receive(deadline)) return std::nullopt;
    }
    HttpReply reply;
    const auto& message = parser.get();
    reply.status = static_cast<int>(message.result_int());
    for (const auto& field : message) reply.headers.emplace_back(field.name_string(), field.value());
    reply.body = message.body();
    return reply;
}

// The result includes the end mark. With "a||b" pending and "||" as the mark, it returns "a||" and
// keeps "b". On failure the bytes gathered so far stay in fPending.
std::optional<std::string> HttpTestClient::ReadUntil(std::string_view end, std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    for (;;) {
        if (const std::size_t at = fPending.find(end); at != std::string::npos) {
            std::string read = fPending.substr(0, at + end.size());
            fPending.erase(0, at + end.size());
            return read;
        }
        if (!Receive(deadline)) return std::nullopt;
    }
}

// Data arriving before the close is read and thrown away, so no reply can be read from it
// afterwards. A receive error, such as a reset, counts as closed too.
bool HttpTestClient::ClosedWithin(std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    pollfd ready{fSocket, POLLIN, 0};
    while (::poll(&ready, 1, MillisecondsUntil(deadline)) > 0) {
        char byte[4096];
        const ssize_t received = ::recv(fSocket, byte, sizeof byte, 0);
        if (received <= 0) return true;
    }
    return false;
}

}  // namespace vxtest
