// What `vellix serve` takes from a client before it refuses or hangs up: sizes that the
// parser holds to as it reads, and deadlines that a slow or idle client cannot stretch.
#pragma once

#include <chrono>
#include <cstddef>

namespace vellix {

// A request body larger than this is refused (413), whether its length is given or it
// comes in chunks.
inline constexpr std::size_t kMaxRequestBytes = 16u << 10;
// The request line and the headers together; more is refused (431).
inline constexpr std::size_t kMaxHeaderBytes = 64u << 10;

struct ServeLimits {
    // Connections served at once; one more is answered 503 and closed. Fewer when the
    // process may not open that many files.
    std::size_t connections = 2000;
    // A connection that starts no request within this long is closed.
    std::chrono::milliseconds idle{15'000};
    // From a request's first byte to its last (request line, headers and body); a request
    // still coming in then is dropped with its connection.
    std::chrono::milliseconds request{5'000};
    // An answer that the client has not taken in full within this long is dropped with
    // its connection.
    std::chrono::milliseconds answer{30'000};
};

}  // namespace vellix
