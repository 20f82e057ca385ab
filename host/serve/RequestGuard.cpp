/*
 * Makes the access token and decides whether a request may be answered. The constructor fixes the
 * names the server answers to; CheckSite compares the request's host and origin with them, and
 * CheckToken compares the token offered. Both return a refusal with its HTTP status, or nothing
 * when the request passes.
 */
#include "serve/RequestGuard.h"

#include <array>
#include <cstdio>
#include <random>

namespace vellix {

std::string NewAccessToken() {
    std::random_device source;
    std::string token;
    for (int i = 0; i < 4; ++i) {
        // Eight hex digits and the terminating null; four draws make a token of 32 characters.
        std::array<char, 9> digits{};
        std::snprintf(digits.data(), digits.size(), "%08x", static_cast<unsigned>(source()));
        token += digits.data();
    }
    return token;
}

RequestGuard::RequestGuard(std::string token, const std::string& address, int port) : fToken(std::move(token)) {
    // An IPv6 address needs brackets to set its colons apart from the port's: ::1 on port 8080
    // becomes [::1]:8080.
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
        // Differing bits pile up, so one mismatch leaves the result nonzero whatever characters
        // follow.
        difference |= static_cast<unsigned char>(candidate[i]) ^ static_cast<unsigned char>(fToken[i]);
    }
    return difference == 0;
}

std::optional<Refusal> RequestGuard::CheckSite(std::string_view host, std::string_view origin) const {
    // The host is checked first, so a wrong host gets 421 whatever its origin.
    if (!IsOwnHost(host)) {
        return Refusal{
            421, "this server answers only to http://" + fAuthority + "/, not to the host '" + std::string(host) + "'"};
    }
    // Browsers name the page's origin on every request but a plain GET of the same origin.
    if (!origin.empty() && !IsOwnOrigin(origin)) {
        return Refusal{403, "requests from the page of '" + std::string(origin) + "' are refused"};
    }
    return std::nullopt;
}

std::optional<Refusal> RequestGuard::CheckToken(std::string_view offered) const {
    if (offered.empty()) {
        return Refusal{401, "no access token: open the address that vellix serve printed, with its #token="};
    }
    if (!Matches(offered)) return Refusal{403, "wrong access token: open the address that vellix serve printed"};
    return std::nullopt;
}

// Browsers do not send the part after '#' to a server, so opening this address does not put the
// token in the request line.
std::string RequestGuard::PageAddress() const { return "http://" + fAuthority + "/#token=" + fToken; }

}  // namespace vellix
