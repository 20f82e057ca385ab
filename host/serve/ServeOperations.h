// The operations of `POST /api/command`: a request's JSON read strictly (no key named twice,
// every field known to its operation and of the right type) and run as the session's
// operation of the same name.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "session/KeepSession.h"

namespace vellix {

// A request that names no operation rightly: answered 400 with the message.
class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The request's JSON; throws nlohmann's parse error, and BadRequest for an object that names a
// key twice or a request that is no object or names no operation as a text.
nlohmann::json ParseOperation(std::string_view body);

// The revision the page showed when it sent the request (`"revision": N`, which any operation
// may carry); none when it carries none. Throws BadRequest when it is no whole number from 0.
std::optional<std::uint64_t> RevisionShown(const nlohmann::json& request);

// Checks the operation's fields without running it; throws BadRequest.
void CheckFields(const nlohmann::json& request);

// Runs the operation; throws BadRequest for a field that is unknown, missing or of the wrong
// type, or an operation of no such name.
SessionResult RunOperation(KeepSession& session, const nlohmann::json& request);

}  // namespace vellix
