// A client of vellix serve on a socket of its own, for what an ordinary client never sends:
// raw bytes, requests pipelined in one write, headers that never end, a connection that
// only waits. Every wait is bounded.
#pragma once

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vxtest {

struct HttpReply {
    int status = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The value of the first header of that name (in any case), or empty.
    std::string Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
    nlohmann::json Json() const { return nlohmann::json::parse(body, nullptr, false); }
};

// One request as text: the request line, "Host: <host>" unless `host` is empty, the
// headers given ("Name: value" each), Content-Length for a body, and the body.
std::string HttpRequestText(std::string_view method, std::string_view target, std::string_view host,
                            const std::vector<std::string>& headers = {}, std::string_view body = {});
// The body in chunks of `chunk` bytes, as Transfer-Encoding: chunked sends it.
std::string ChunkedBody(std::string_view body, std::size_t chunk);

class HttpTestClient {
public:
    // Connects to 127.0.0.1:port; Connected() tells whether it could.
    explicit HttpTestClient(int port);
    ~HttpTestClient();
    HttpTestClient(const HttpTestClient&) = delete;
    HttpTestClient& operator=(const HttpTestClient&) = delete;

    bool Connected() const { return fSocket >= 0; }
    // False once the server has closed the connection.
    bool Send(std::string_view bytes);
    // The next answer, or null when none came within the time (the connection closed, or
    // the answer was not whole).
    std::optional<HttpReply> Read(std::chrono::milliseconds within = std::chrono::seconds(10));
    // What arrived up to and with the first `end`, taken off what is pending; null when it did
    // not arrive within the time. For answers that do not end, such as a stream of events.
    std::optional<std::string> ReadUntil(std::string_view end,
                                         std::chrono::milliseconds within = std::chrono::seconds(10));
    // Whether the server closes the connection within the time; what it sends first is dropped.
    bool ClosedWithin(std::chrono::milliseconds within);
    int Descriptor() const { return fSocket; }

private:
    // Appends what arrives within the time to fPending; false when nothing can arrive.
    bool Receive(std::chrono::steady_clock::time_point deadline);

    int fSocket = -1;
    std::string fPending;
};

}  // namespace vxtest
