// What a request to `vellix serve` must show before it is served: the run's token (in a
// header, the page's cookie, or once in the address that `vellix serve` printed), and a
// Host and Origin that are the server's own, so that a page of another site, or a name
// that was made to point at 127.0.0.1, cannot drive the session.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vellix {

// Sixteen random bytes from the system's source, as 32 hex digits.
std::string NewAccessToken();

// The headers of a request that matter to the guard; absent headers are empty.
struct RequestCredentials {
    std::string_view host;
    std::string_view origin;
    std::string_view cookie;
    std::string_view tokenHeader;     // X-Vellix-Token
    std::string_view tokenParameter;  // ?token= in the address
};

struct Refusal {
    int status;
    std::string message;
};

class RequestGuard {
public:
    // `address` and `port` are where the server listens; "localhost" is its own name too
    // when it listens on 127.0.0.1.
    RequestGuard(std::string token, const std::string& address, int port);

    // Null when the request may be served.
    std::optional<Refusal> Check(const RequestCredentials& request) const;

    // The Set-Cookie value that lets the page's later requests through.
    std::string SessionCookie() const;
    const std::string& Token() const { return fToken; }
    // "http://127.0.0.1:8080/?token=..."
    std::string PageAddress() const;

    static constexpr std::string_view kCookieName = "vellix-token";

private:
    bool IsOwnHost(std::string_view host) const;
    bool IsOwnOrigin(std::string_view origin) const;
    bool Matches(std::string_view candidate) const;

    std::string fToken;
    std::string fAuthority;  // 127.0.0.1:8080
    std::string fLocalName;  // localhost:8080, or empty
};

}  // namespace vellix
