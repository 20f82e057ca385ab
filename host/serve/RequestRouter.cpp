#include "serve/RequestRouter.h"

#include <boost/beast/http/field.hpp>
#include <boost/beast/http/verb.hpp>

#include "serve/PageFiles.h"

namespace vellix {
namespace {

namespace http = boost::beast::http;

constexpr std::string_view kJsonType = "application/json; charset=utf-8";
constexpr std::string_view kApiPrefix = "/api/";

template <typename Name>
std::string_view Header(const HttpRequest& request, Name name) {
    const auto found = request.find(name);
    return found == request.end() ? std::string_view() : std::string_view(found->value());
}

// The value of `token` in a query such as "a=1&token=...", or null when it names none.
std::optional<std::string_view> TokenParameter(std::string_view query) {
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view item = query.substr(0, end);
        if (item.starts_with("token=")) return item.substr(6);
        if (item == "token") return std::string_view();
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    }
    return std::nullopt;
}

// "application/json", with any parameters and in any case; no other type.
bool IsJsonType(std::string_view contentType) {
    std::string_view type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.remove_suffix(1);
    constexpr std::string_view kJson = "application/json";
    if (type.size() != kJson.size()) return false;
    for (std::size_t i = 0; i < kJson.size(); ++i) {
        const char lower = type[i] >= 'A' && type[i] <= 'Z' ? static_cast<char>(type[i] - 'A' + 'a') : type[i];
        if (lower != kJson[i]) return false;
    }
    return true;
}

HttpAnswer SessionAnswer(const ServeReply& reply) { return MakeAnswer(reply.status, reply.body, kJsonType); }

}  // namespace

HttpAnswer RequestRouter::Answer(const HttpRequest& request) {
    // A second Host could name another site than the one the guard reads.
    if (request.count(http::field::host) != 1) return ErrorAnswer(400, "a request names its Host exactly once");
    if (const auto refusal = fGuard.CheckSite(Header(request, http::field::host), Header(request, http::field::origin)))
        return ErrorAnswer(refusal->status, refusal->message);

    const std::string_view target = request.target();
    const std::size_t question = target.find('?');
    const std::string_view path = target.substr(0, question);
    const std::string_view query =
        question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
    if (const auto token = TokenParameter(query)) {
        // The address that an earlier run printed: the token moves to the fragment, on the
        // server's own page, whatever path the address named.
        if (request.method() != http::verb::get || path.starts_with(kApiPrefix)) {
            return ErrorAnswer(400,
                               "the token in the address only opens the page; the API takes it in the header "
                               "X-Vellix-Token");
        }
        if (const auto refusal = fGuard.CheckToken(*token)) return ErrorAnswer(refusal->status, refusal->message);
        HttpAnswer answer = MakeAnswer(303, "", "text/plain; charset=utf-8");
        answer.set(http::field::location, "/#token=" + fGuard.Token());
        return answer;
    }
    if (path.starts_with(kApiPrefix)) return AnswerApi(request, path);

    const PageFile* file = FindPageFile(path == "/" ? "/index.html" : path);
    if (!file) return ErrorAnswer(404, "no such page or API call");
    if (request.method() != http::verb::get) return ErrorAnswer(405, "a page is read with GET");
    return MakeAnswer(200, std::string(file->bytes), ContentTypeOf(file->path));
}

HttpAnswer RequestRouter::AnswerApi(const HttpRequest& request, std::string_view path) {
    if (const auto refusal = fGuard.CheckToken(Header(request, std::string_view("X-Vellix-Token"))))
        return ErrorAnswer(refusal->status, refusal->message);
    if (path == "/api/state") {
        if (request.method() != http::verb::get) return ErrorAnswer(405, "/api/state is read with GET");
        return SessionAnswer(fSession.State());
    }
    if (path == "/api/command") {
        if (request.method() != http::verb::post) return ErrorAnswer(405, "/api/command takes a POST");
        // A page of another site cannot send this type without asking first.
        if (!IsJsonType(Header(request, http::field::content_type)))
            return ErrorAnswer(415, "the request body must be application/json");
        return SessionAnswer(fSession.Command(request.body()));
    }
    return ErrorAnswer(404, "no such page or API call");
}

}  // namespace vellix
