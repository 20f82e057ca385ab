/*
 * Decides whether a request may be served, by its host, then its origin, then its token, and stops
 * at the first that fails. The constructor fixes the token and the names the server answers to;
 * Check only reads them. SessionCookie writes the token in the form that CookieValue later finds
 * in a request.
 */
#include "serve/RequestGuard.h"

#include <array>
#include <cstdio>
#include <random>

namespace vellix {
namespace {

// The value of one cookie of a Cookie header ("a=1; vellix-token=..."), or empty.
std::string_view CookieValue(std::string_view header, std::string_view name) {
    while (!header.empty()) {
        const std::size_t end = header.find(';');
        std::string_view item = header.substr(0, end);
        // Without the npos case, end + 1 would wrap to 0 and the last item would be read again
        // without end.
        header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        // The '=' must follow the name directly: "vellix-token2=x" has '2' at index 12 and is
        // passed over.
        if (item.size() > name.size() && item.substr(0, name.size()) == name && item[name.size()] == '=') {
            return item.substr(name.size() + 1);
        }
    }
    return {};
}

}  // namespace

std::string NewAccessToken() {
    std::random_device source;
    std::string token;
    for (int i = 0; i < 4; ++i) {
        std::array<char, 9> digits{};
        // Nine characters hold eight digits and the final NUL. The zero padding keeps the length
        // fixed: 0x1f gives "0000001f".
        std::snprintf(digits.data(), digits.size(), "%08x", static_cast<unsigned>(source()));
        token += digits.data();
    }
    return token;
}

RequestGuard::RequestGuard(std::string token, const std::string& address, int port) : fToken(std::move(token)) {
    // An IPv6 address needs brackets to part it from the port: "::1" and 8080 give "[::1]:8080".
    const std::string host = address.find(':') != std::string::npos ? "[" + address + "]" : address;
    fAuthority = host + ":" + std::to_string(port);
    if (address == "127.0.0.1") fLocalName = "localhost:" + std::to_string(port);
}

bool RequestGuard::IsOwnHost(std::string_view host) const {
    return host == fAuthority || (!fLocalName.empty() && host == fLocalName);
}

bool RequestGuard::IsOwnOrigin(std::string_view origin) const {
    constexpr std::string_view kScheme = "http://";
    return origin.size() > kScheme.size() && origin.substr(0, kScheme.size()) == kScheme &&
           IsOwnHost(origin.substr(kScheme.size()));
}

// Compares every character, so that the time taken tells nothing of the token.
bool RequestGuard::Matches(std::string_view candidate) const {
    if (candidate.size() != fToken.size()) return false;
    unsigned difference = 0;
    for (std::size_t i = 0; i < fToken.size(); ++i) {
        difference |= static_cast<unsigned char>(candidate[i]) ^ static_cast<unsigned char>(fToken[i]);
    }
    return difference == 0;
}

std::optional<Refusal> RequestGuard::Check(const RequestCredentials& request) const {
    if (!IsOwnHost(request.host)) {
        return Refusal{421, "this server answers only to http://" + fAuthority + "/, not to the host '" +
                                std::string(request.host) + "'"};
    }
    // Browsers name the page's origin on every request but a plain GET of the same origin.
    if (!request.origin.empty() && !IsOwnOrigin(request.origin)) {
        return Refusal{403, "requests from the page of '" + std::string(request.origin) + "' are refused"};
    }
    std::string_view offered = request.tokenHeader;
    if (offered.empty()) offered = CookieValue(request.cookie, kCookieName);
    if (offered.empty()) offered = request.tokenParameter;
    // Ends here so that an empty offer does not reach Matches, where it would equal an empty
    // token.
    if (offered.empty()) {
        return Refusal{401, "no access token: open the address that vellix serve printed, with its ?token="};
    }
    if (!Matches(offered)) return Refusal{403, "wrong access token: open the address that vellix serve printed"};
    return std::nullopt;
}

std::string RequestGuard::SessionCookie() const {
    // HttpOnly hides the cookie from scripts, and SameSite=Strict keeps browsers from sending it
    // with requests that other sites start.
    return std::string(kCookieName) + "=" + fToken + "; Path=/; HttpOnly; SameSite=Strict";
}

std::string RequestGuard::PageAddress() const { return "http://" + fAuthority + "/?token=" + fToken; }

}  // namespace vellix
