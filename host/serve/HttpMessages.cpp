#include "serve/HttpMessages.h"

#include <boost/beast/http/error.hpp>
#include <string>

#include "serve/ServeLimits.h"
#include "serve/ServeSession.h"

namespace vellix {

namespace http = boost::beast::http;

void LimitRequest(RequestParser& parser) {
    parser.header_limit(kMaxHeaderBytes);
    // Counts the bytes of the body as they arrive, in chunks too.
    parser.body_limit(kMaxRequestBytes);
}

namespace {

// The page loads nothing from elsewhere, no other page may frame it, and nothing of it is
// kept or named to anyone else.
void SetSafetyHeaders(http::fields& headers, std::string_view contentType) {
    headers.set(http::field::content_type, contentType);
    headers.set(http::field::cache_control, "no-store");
    headers.set("X-Content-Type-Options", "nosniff");
    headers.set("Referrer-Policy", "no-referrer");
    headers.set("Content-Security-Policy",
                "default-src 'self'; img-src 'self' data:; frame-ancestors 'none'; form-action 'none'");
}

}  // namespace

HttpAnswer MakeAnswer(int status, std::string body, std::string_view contentType) {
    HttpAnswer answer(static_cast<http::status>(status), 11);
    SetSafetyHeaders(answer, contentType);
    answer.body() = std::move(body);
    answer.prepare_payload();
    return answer;
}

EventStreamHead MakeEventStreamHead() {
    EventStreamHead head(http::status::ok, 11);
    SetSafetyHeaders(head, "text/event-stream; charset=utf-8");
    head.chunked(true);
    return head;
}

HttpAnswer ErrorAnswer(int status, std::string_view message) {
    return MakeAnswer(status, ErrorJson(message), "application/json; charset=utf-8");
}

std::optional<HttpAnswer> AnswerToUnreadRequest(const boost::beast::error_code& error) {
    if (error == http::error::body_limit) {
        return ErrorAnswer(413, "the request body is larger than " + std::to_string(kMaxRequestBytes) + " bytes");
    }
    if (error == http::error::header_limit || error == http::error::buffer_overflow) {
        return ErrorAnswer(
            431, "the request line and headers are larger than " + std::to_string(kMaxHeaderBytes) + " bytes");
    }
    // A request the client ended early, or not at all, gets no answer: it went away.
    const bool parserRefused = error.category() == http::make_error_code(http::error::bad_method).category();
    if (parserRefused && error != http::error::end_of_stream && error != http::error::partial_message) {
        return ErrorAnswer(400, "the request is not HTTP/1.1: " + error.message());
    }
    return std::nullopt;
}

}  // namespace vellix
