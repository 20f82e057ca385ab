// What a request to `vellix serve` must show before it is served: a Host and an Origin that
// are the server's own, so that a page of another site, or a name that was made to point at
// 127.0.0.1, cannot drive the session; and, for the API, the run's token in the header
// X-Vellix-Token. The token is never a cookie: cookies are not bound to a port, so every
// other server on this machine that a browser visits would be sent it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vellix {

// Sixteen random bytes from the system's source, as 32 hex digits.
std::string NewAccessToken();

struct Refusal {
    int status;
    std::string message;
};

class RequestGuard {
public:
    // `address` and `port` are where the server listens; "localhost" is its own name too
    // when it listens on 127.0.0.1.
    RequestGuard(std::string token, const std::string& address, int port);

    // Null when the Host is the server's own and the Origin, when there is one, its page's.
    std::optional<Refusal> CheckSite(std::string_view host, std::string_view origin) const;
    // Null when `offered` is the run's token.
    std::optional<Refusal> CheckToken(std::string_view offered) const;

    const std::string& Token() const { return fToken; }
    // "http://127.0.0.1:8080/#token=...": the fragment stays in the browser, where the page
    // reads it, and never reaches a server.
    std::string PageAddress() const;

private:
    bool IsOwnHost(std::string_view host) const;
    bool IsOwnOrigin(std::string_view origin) const;
    bool Matches(std::string_view candidate) const;

    std::string fToken;
    std::string fAuthority;  // 127.0.0.1:8080
    std::string fLocalName;  // localhost:8080, or empty
};

}  // namespace vellix
