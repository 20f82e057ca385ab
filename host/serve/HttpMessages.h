// The HTTP messages of `vellix serve`: a request as the parser read it within the limits,
// and the answers, each with the headers that keep the page to itself.
#pragma once

#include <boost/beast/core/error.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <optional>
#include <string_view>

namespace vellix {

using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;
using HttpAnswer = boost::beast::http::response<boost::beast::http::string_body>;
using RequestParser = boost::beast::http::request_parser<boost::beast::http::string_body>;
using EventStreamHead = boost::beast::http::response<boost::beast::http::empty_body>;

// Sets the header and body limits of a parser about to read one request.
void LimitRequest(RequestParser& parser);

// An answer with a body of the given type, and the safety headers.
HttpAnswer MakeAnswer(int status, std::string body, std::string_view contentType);
// The head of a stream of server-sent events that goes on until the connection ends: sent in
// chunks, with the safety headers.
EventStreamHead MakeEventStreamHead();
// {"error": message}, which may hold any bytes of the request.
HttpAnswer ErrorAnswer(int status, std::string_view message);

// The answer to a request that the parser refused (400, 413 or 431, the connection then
// closed), or null when there is none to give: the client went away or was too slow.
std::optional<HttpAnswer> AnswerToUnreadRequest(const boost::beast::error_code& error);

}  // namespace vellix
