// The request path of `vellix serve` in process: the input is what a client sends on one
// connection, one request or several pipelined, read by the server's own parser within its
// limits and answered by its router (the guard, the page's files, the JSON API and the
// session's operations on the sample story, saved to a file of the fuzzer's own, in the
// windows the requests name), request
// after request until one ends the connection. After each answer:
// - it carries the safety headers, and a JSON answer is JSON;
// - a refused request (400 and above) changed nothing the state shows.
// Any other failure is a bug: a crash, a sanitizer report, an exception out of the router,
// which the connection would answer with 500.
#include <boost/asio/buffer.hpp>
#include <boost/beast/http/error.hpp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "PlugInFolder.h"
#include "serve/HttpMessages.h"
#include "serve/RequestGuard.h"
#include "serve/RequestRouter.h"
#include "serve/ServeSession.h"
#include "stories/StoryFile.h"

namespace {

using namespace vellix;
namespace http = boost::beast::http;

// The seeds show the guard this token and host.
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";
constexpr int kPort = 8080;
constexpr int kMaxRequests = 16;

[[noreturn]] void Broken(const std::string& what, int request) {
    std::cerr << "serve request " << request << ": " << what << '\n';
    std::abort();
}

void CheckAnswer(const HttpAnswer& answer, int request) {
    for (const char* header : {"Content-Security-Policy", "X-Content-Type-Options", "Cache-Control"}) {
        if (answer.find(header) == answer.end()) Broken(std::string("the answer has no ") + header, request);
    }
    const std::string_view type = answer[http::field::content_type];
    if (type.starts_with("application/json") && !nlohmann::json::accept(answer.body())) {
        Broken("the answer is not JSON: " + answer.body().substr(0, 200), request);
    }
}

// Reads one request off the front of `input` as the server's parser does, and answers it.
// False when the connection would end there.
bool Exchange(std::string_view& input, RequestRouter& router, ServeSession& session, int request) {
    RequestParser parser;
    LimitRequest(parser);
    boost::beast::error_code error;
    while (!parser.is_done()) {
        const std::size_t used = input.empty() ? 0 : parser.put(boost::asio::buffer(input.data(), input.size()), error);
        input.remove_prefix(used);
        if (used == 0 && (!error || error == http::error::need_more)) {
            // All the client sent, and the request is not whole: the client ended it.
            parser.put_eof(error);
            break;
        }
        if (error && error != http::error::need_more) break;
    }
    if (!parser.is_done()) {
        if (const auto refusal = AnswerToUnreadRequest(error)) CheckAnswer(*refusal, request);
        return false;
    }
    const HttpRequest read = parser.release();
    const std::string before = session.State("").body;
    const RoutedAnswer routed = router.Answer(read);
    // An event stream holds its connection to the end.
    if (routed.opensEvents) return false;
    const HttpAnswer& answer = routed.answer;
    CheckAnswer(answer, request);
    if (answer.result_int() >= 400 && session.State("").body != before) {
        Broken("refused with " + std::to_string(answer.result_int()) + " and changed the state: " + answer.body(),
               request);
    }
    return read.keep_alive() && !input.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vxfuzz::TemporaryDirectory folder("vellix-fuzz-serve");
    static const vxfuzz::LoadedPlugIns plugIns(VX_PLUGIN_DIR);
    static const RequestGuard guard(kToken, "127.0.0.1", kPort);
    const std::filesystem::path storyFile = folder.Path() / "story.json";
    WriteStoryFile(storyFile, SampleStory());

    SessionOptions options;
    options.plugInFolder = VX_PLUGIN_DIR;
    options.storyFile = storyFile;
    ServeSession session(options);
    EventStreams streams;
    RequestRouter router(session, guard, streams);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    for (int request = 1; request <= kMaxRequests && Exchange(input, router, session, request); ++request) {
    }
    if (const std::string leftovers = session.Leftovers(); !leftovers.empty()) Broken(leftovers, 0);
    return 0;
}
