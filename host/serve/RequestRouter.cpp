/*
 * Runs a request through a chain of checks in which the first failure decides the answer. The site
 * check comes first. A token in the query then turns into a redirect to the page, a path under
 * /api/ goes to AnswerApi, and what remains is looked up among the page files. AnswerApi asks for
 * the token before it looks at the path, so a caller without it learns nothing of which calls
 * exist. A command is followed by a comparison of the session's revision, which decides whether
 * the event streams are told.
 */
#include "serve/RequestRouter.h"

#include <algorithm>
#include <boost/beast/http/field.hpp>
#include <boost/beast/http/verb.hpp>
#include <cstdint>
#include <iterator>

#include "serve/PageFiles.h"

namespace vellix {
namespace {

namespace http = boost::beast::http;

constexpr std::string_view kJsonType = "application/json; charset=utf-8";
constexpr std::string_view kApiPrefix = "/api/";

// An absent header reads as an empty view, so a caller that must tell absent from empty asks
// count() as well. The view points into the request and lives no longer than it.
template <typename Name>
std::string_view Header(const HttpRequest& request, Name name) {
    const auto found = request.find(name);
    return found == request.end() ? std::string_view() : std::string_view(found->value());
}

// The value of `name` in a query such as "a=1&token=...", or null when it names none.
std::optional<std::string_view> QueryValue(std::string_view query, std::string_view name) {
    // The first match wins and nothing is percent-decoded. In "a=1&token=x" the item "a=1" is
    // passed over, the query shrinks to "token=x", and "x" is returned.
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view item = query.substr(0, end);
        // The '=' must follow the name directly, so "tokens=1" does not answer for "token".
        if (item.starts_with(name) && item.substr(name.size()).starts_with('=')) return item.substr(name.size() + 1);
        // A bare name counts as named with an empty value, which is not the same as null.
        if (item == name) return std::string_view();
        // Without the test for npos, end + 1 would wrap to 0 and the loop would read the last item
        // forever.
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    }
    return std::nullopt;
}

// A whole number of the query, such as `from` in "from=1&to=40"; null when it names none or
// names it otherwise.
std::optional<std::uint64_t> QueryNumber(std::string_view query, std::string_view name) {
    const auto value = QueryValue(query, name);
    // Eighteen digits reach at most 999999999999999999, which fits 64 bits, so the sum below
    // cannot overflow. Leading zeros count towards the eighteen.
    if (!value || value->empty() || value->size() > 18) return std::nullopt;
    std::uint64_t number = 0;
    for (char digit : *value) {
        if (digit < '0' || digit > '9') return std::nullopt;
        number = number * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    return number;
}

// "application/json", with any parameters and in any case; no other type.
bool IsJsonType(std::string_view contentType) {
    // With no ';' the find gives npos, and substr then takes the whole value.
    std::string_view type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.remove_suffix(1);
    constexpr std::string_view kJson = "application/json";
    if (type.size() != kJson.size()) return false;
    for (std::size_t i = 0; i < kJson.size(); ++i) {
        // Lowers ASCII letters only, whatever the process locale: 'J' becomes 'j'.
        const char lower = type[i] >= 'A' && type[i] <= 'Z' ? static_cast<char>(type[i] - 'A' + 'a') : type[i];
        if (lower != kJson[i]) return false;
    }
    return true;
}

RoutedAnswer SessionAnswer(const ServeReply& reply) { return {MakeAnswer(reply.status, reply.body, kJsonType)}; }

RoutedAnswer Refused(int status, std::string_view message) { return {ErrorAnswer(status, message)}; }

// The calls that read a range of the story, its pages or its broken rules.
using RangeCall = ServeReply (ServeSession::*)(std::uint64_t, std::uint64_t);
struct RangePath {
    std::string_view path;
    RangeCall call;
};
// A row here is enough to route a new range call: the check for unknown paths and the call at the
// end of AnswerApi both read this table.
constexpr RangePath kRangePaths[] = {
    {"/api/rows", &ServeSession::Rows},
    {"/api/pages", &ServeSession::Pages},
    {"/api/broken", &ServeSession::Broken},
};

}  // namespace

RoutedAnswer RequestRouter::Answer(const HttpRequest& request) {
    // A second Host could name another site than the one the guard reads.
    if (request.count(http::field::host) != 1) return Refused(400, "a request names its Host exactly once");
    // A request without an Origin hands the guard an empty view.
    if (const auto refusal = fGuard.CheckSite(Header(request, http::field::host), Header(request, http::field::origin)))
        return Refused(refusal->status, refusal->message);

    const std::string_view target = request.target();
    const std::size_t question = target.find('?');
    // "/api/rows?from=1&to=40" splits into the path "/api/rows" and the query "from=1&to=40";
    // without a '?' the path is the whole target.
    const std::string_view path = target.substr(0, question);
    const std::string_view query =
        question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
    if (const auto token = QueryValue(query, "token")) {
        // The address that an earlier run printed: the token moves to the fragment, on the
        // server's own page, whatever path the address named.
        if (request.method() != http::verb::get || path.starts_with(kApiPrefix)) {
            return Refused(400,
                           "the token in the address only opens the page; the API takes it in the header "
                           "X-Vellix-Token");
        }
        // The token is checked before the redirect is built, because the redirect carries the
        // run's token back.
        if (const auto refusal = fGuard.CheckToken(*token)) return Refused(refusal->status, refusal->message);
        // A 303 has the browser fetch the new address with GET.
        HttpAnswer answer = MakeAnswer(303, "", "text/plain; charset=utf-8");
        // Written from the guard's own copy, so no text of the request enters the header.
        answer.set(http::field::location, "/#token=" + fGuard.Token());
        return {std::move(answer)};
    }
    if (path.starts_with(kApiPrefix)) return AnswerApi(request, path, query);

    // The lookup comes before the method check: a POST to an unknown path gets 404, to a known
    // page 405.
    const PageFile* file = FindPageFile(path == "/" ? "/index.html" : path);
    if (!file) return Refused(404, "no such page or API call");
    if (request.method() != http::verb::get) return Refused(405, "a page is read with GET");
    return {MakeAnswer(200, std::string(file->bytes), ContentTypeOf(file->path))};
}

// The stream is added before the revision is read, so the number returned is no older than the
// point from which the stream is told of changes.
std::string RequestRouter::OpenEvents(std::weak_ptr<EventSink> sink) {
    fStreams.Add(std::move(sink));
    return EventStreams::RevisionEvent(fSession.Revision());
}

RoutedAnswer RequestRouter::AnswerApi(const HttpRequest& request, std::string_view path, std::string_view query) {
    if (const auto refusal = fGuard.CheckToken(Header(request, std::string_view("X-Vellix-Token"))))
        return Refused(refusal->status, refusal->message);
    const std::string_view window = Header(request, std::string_view("X-Vellix-Window"));
    // Asks count() because an empty view could also mean no header: a header sent empty is still
    // put to IsName, while a request without one goes on with an empty window.
    if (request.count("X-Vellix-Window") > 0 && !PageWindows::IsName(window)) {
        return Refused(400, "X-Vellix-Window names a window by 1 to 64 letters, digits, '-' and '_'");
    }
    if (path == "/api/command") {
        if (request.method() != http::verb::post) return Refused(405, "/api/command takes a POST");
        // A page of another site cannot send this type without asking first.
        if (!IsJsonType(Header(request, http::field::content_type)))
            return Refused(415, "the request body must be application/json");
        // Taken before the command so that the comparison after it shows whether this command made
        // a revision. One that leaves the revision as it was wakes no stream.
        const std::uint64_t before = fSession.Revision();
        RoutedAnswer answer = SessionAnswer(fSession.Command(window, request.body()));
        if (fSession.Revision() != before) fStreams.Tell(fSession.Revision());
        return answer;
    }
    const auto* range = std::find_if(std::begin(kRangePaths), std::end(kRangePaths),
                                     [path](const RangePath& item) { return item.path == path; });
    const bool isRange = range != std::end(kRangePaths);
    // An unknown path is refused here, ahead of the method check, so the 405 below names only
    // paths that exist.
    if (!isRange && path != "/api/state" && path != "/api/changes" && path != "/api/events")
        return Refused(404, "no such page or API call");
    if (request.method() != http::verb::get) return Refused(405, std::string(path) + " is read with GET");
    if (path == "/api/state") return SessionAnswer(fSession.State(window));
    if (path == "/api/events") return {{}, true};
    if (path == "/api/changes") {
        // Only the form of the number is judged here; whether the log still reaches back to it is
        // for the session.
        const auto since = QueryNumber(query, "since");
        if (!since) return Refused(400, "/api/changes needs 'since', the revision the window shows");
        return SessionAnswer(fSession.Changes(window, *since));
    }
    // The other paths have returned by now, so `range` points at a row of the table and may be
    // dereferenced below.
    const auto first = QueryNumber(query, "from");
    const auto last = QueryNumber(query, "to");
    if (!first || !last) return Refused(400, std::string(path) + " needs 'from' and 'to', whole numbers from 1");
    return SessionAnswer((fSession.*range->call)(*first, *last));
}

}  // namespace vellix
