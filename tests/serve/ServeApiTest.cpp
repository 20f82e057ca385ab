// The JSON API of `vellix serve` over real HTTP: the session with the built plug-ins, its
// server on a free port of 127.0.0.1, and a client on a socket of its own that sends what the
// page sends, and what a hostile program on the same machine might.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "HttpTestClient.h"
#include "ServeFixture.h"
#include "serve/ServeCommand.h"
#include "stories/StoryFile.h"
#include "support/CaseName.h"

namespace {

using nlohmann::json;
using vxtest::HttpReply;
using vxtest::HttpRequestText;
using vxtest::HttpTestClient;
using vxtest::ServeApiTest;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vxtest::Filled;
using vxtest::kToken;
using vxtest::Options;

// Returns a copy of the first control of that name in the state's view. A missing name records a
// failure without ending the test: the caller gets an empty object, and its next `at` on that
// throws, which fails the test as well.
json Control(const json& state, const std::string& name) {
    for (const json& control : state.at("view").at("controls")) {
        if (control.at("name") == name) return control;
    }
    ADD_FAILURE() << "no control " << name;
    return json::object();
}

// One request and the refusal it must get. The rows fill the fields by position, so a new field
// belongs at the end and needs a default, as `meanwhile` has; put in between, it would shift the
// values after it in the rows. `path` and `headers` may hold the placeholders {token} and {own},
// which the test fills in once the server runs and its address is known.
struct RefusalRow {
    const char* name;
    const char* method;
    const char* path;
    // The headers beside Host, one a line ("Name: value"); Host is the server's own unless
    // one is given.
    std::string headers;
    // Sent as it stands: it does not go through Filled, so the braces of JSON need no care here,
    // and a row may hold bytes that are not UTF-8.
    std::string body;
    int status;
    // A part of the answer's "error", found anywhere in it. It must not be empty: an empty text is
    // found in any string, and the row would then pass whatever the reason.
    const char* message;
    // When given, the session opens a story file of its own, and this happens to the file
    // before the request.
    void (*meanwhile)(const std::filesystem::path& story) = nullptr;
};

// A text with a placeholder, not yet a header to send: without Filled the braces themselves would
// go out in place of the token.
const std::string kWithToken = "X-Vellix-Token: {token}";
const std::string kJson = "Content-Type: application/json";

// The headers given, one a line.
template <typename... Header>
std::string Lines(const Header&... headers) {
    // Appends the arguments from left to right, each with a line end, so the headers keep the
    // order of the row; TwoHostsOwnFirst relies on that. Lines(kWithToken, kJson) gives
    // "X-Vellix-Token: {token}\nContent-Type: application/json\n".
    std::string lines;
    ((lines += std::string(headers) + "\n"), ...);
    return lines;
}

// `count` headers of 40 bytes each.
std::string ManyHeaders(int count) {
    std::string lines;
    // "X-Padding: " has 11 bytes, the filling 28 and the line end 1, which makes the 40.
    // ManyHeaders(2000) thus comes to 80000 bytes, past the limit of 65536 by their sum, though no
    // single header is long.
    for (int i = 0; i < count; ++i) lines += "X-Padding: " + std::string(28, 'x') + "\n";
    return lines;
}

// Joins the fixture, which runs the server, with the rows: TEST_P reads its row with GetParam, and
// INSTANTIATE_TEST_SUITE_P below supplies them.
class ServeRefusal : public ServeApiTest, public testing::WithParamInterface<RefusalRow> {};

// Starts a session, sends the row's request and compares status and reason. The answer must be a
// JSON object with an "error" whichever check refused the request, so a new kind of refusal in the
// server has to keep that form. The last request shows that the same server still answers with 200
// afterwards.
TEST_P(ServeRefusal, AnswersWithAStatusAndAReason) {
    const RefusalRow& row = GetParam();
    if (row.meanwhile) {
        // The order matters: the session has to open the story before `meanwhile` touches the
        // file, or it would open the changed file and find nothing amiss when it saves.
        const fs::path story = SampleStoryFile();
        Start(story);
        row.meanwhile(story);
        // A skip inside a helper leaves that helper alone, not the test that called it, so the
        // test has to ask for itself before it goes on.
        if (IsSkipped()) return;
    } else {
        Start();
    }
    std::vector<std::string> headers;
    // The placeholders are filled in first and the text split afterwards. getline yields no empty
    // line after the last line end, so the end that Lines puts behind each header adds no blank
    // header, which would end the header section early; an empty text gives no headers at all.
    std::istringstream lines(Filled(row.headers, Own()));
    for (std::string line; std::getline(lines, line);) headers.push_back(line);
    // A row that names a Host replaces the server's own, since HttpRequestText writes none for an
    // empty `host`. The bare "Host:" of the row NoHost counts as given too, so an empty Host goes
    // out. The comparison heeds case: a row that wrote "host:" would be sent with two.
    const bool hostGiven = std::any_of(headers.begin(), headers.end(),
                                       [](const std::string& header) { return header.starts_with("Host:"); });
    const auto reply =
        Exchange(HttpRequestText(row.method, Filled(row.path, Own()), hostGiven ? "" : Own(), headers, row.body));
    ASSERT_TRUE(reply) << "no answer";
    EXPECT_EQ(reply->status, row.status) << reply->body;
    // Json() does not throw on a body that is not JSON but gives a discarded value, which is no
    // object. The assertion has to come before body.value below, which throws on anything but an
    // object.
    const json body = reply->Json();
    ASSERT_TRUE(body.is_object()) << reply->body;
    EXPECT_NE(body.value("error", "").find(row.message), std::string::npos) << reply->body;
    EXPECT_FALSE(reply->HasHeader("Set-Cookie"));
    // The session goes on serving after each refusal.
    EXPECT_EQ(Get("/api/state", {Filled(kWithToken, Own())})->status, 200);
}

// A command that gets 200 when the rest of the request is in order, as the tests below show. A row
// that sends it is therefore refused for its headers, path or method, not for its body. Paragraphs
// are counted from 1.
const std::string kSelect = R"({"op": "select", "paragraphs": [2, 3, 4]})";

// Another program saves the story: another file takes its name.
void SavedByAnother(const fs::path& story) {
    // The stream is a temporary, closed at the end of this statement, so the new file is whole
    // before the rename puts it in the story's place. The name then stands for another file, where
    // writing into the old one would have kept the same file.
    std::ofstream(story.string() + ".new") << "{\"paragraphs\": []}";
    fs::rename(story.string() + ".new", story);
}

// The story is swapped for a link to a file that is no story, as another user of the folder can.
void SwappedForALink(const fs::path& story) {
    // The target lies beside the story under a name of its own, so the expected message can show
    // that the server found where the link leads.
    std::ofstream(story.parent_path() / "victim.conf") << "not a story";
    // The name has to be free first: create_symlink fails where something already exists.
    fs::remove(story);
    fs::create_symlink(story.parent_path() / "victim.conf", story);
}

// Several rows sit one step past a limit: kMaxRequestBytes + 1 bytes of body, rows 1 to 501 where
// 500 are allowed, pages 1 to 65 where 64 are. The chunked body has 5120 chunks of 2048 bytes;
// eight make 16384, and the ninth passes the limit. Rows also fix which check speaks first: the
// two with headers over the limit carry no token, yet expect 431, not 401. When adding a row, keep
// the rest of its request in order, or an earlier check may answer in place of the one meant.
INSTANTIATE_TEST_SUITE_P(
    Requests, ServeRefusal,
    testing::Values(
        RefusalRow{"NoToken", "GET", "/api/state", "", "", 401, "no access token"},
        RefusalRow{"WrongToken", "GET", "/api/state", Lines("X-Vellix-Token: 00000000000000000000000000000000"), "",
                   403, "wrong access token"},
        RefusalRow{"WrongTokenInTheAddress", "GET", "/?token=abc", "", "", 403, "wrong access token"},
        // Cookies are not bound to a port: any server on this machine that the browser
        // visits is sent them, and may set one of its own for this server.
        RefusalRow{"TokenInACookie", "GET", "/api/state", Lines("Cookie: vellix-token={token}"), "", 401,
                   "no access token"},
        RefusalRow{"TokenInTheAddressOfACommand", "POST", "/api/command?token={token}", Lines(kJson), kSelect, 400,
                   "the API takes it in the header X-Vellix-Token"},
        RefusalRow{"TokenInTheAddressOfTheState", "GET", "/api/state?token={token}", "", "", 400,
                   "only opens the page"},
        RefusalRow{"ForeignHost", "GET", "/api/state", Lines("Host: attacker.example:80", kWithToken), "", 421,
                   "not to the host 'attacker.example:80'"},
        RefusalRow{"TwoHostsOwnFirst", "GET", "/api/state", Lines("Host: {own}", "Host: attacker.example", kWithToken),
                   "", 400, "names its Host exactly once"},
        RefusalRow{"NoHost", "GET", "/api/state", Lines("Host:", kWithToken), "", 421, "not to the host ''"},
        RefusalRow{"ForeignOrigin", "POST", "/api/command", Lines(kWithToken, "Origin: http://attacker.example", kJson),
                   kSelect, 403, "http://attacker.example"},
        RefusalRow{"NullOrigin", "POST", "/api/command", Lines(kWithToken, "Origin: null", kJson), kSelect, 403,
                   "'null'"},
        RefusalRow{"MalformedJson", "POST", "/api/command", Lines(kWithToken, kJson), "{\"op\": ", 400, "not JSON"},
        RefusalRow{"InvalidUtf8InAField", "POST", "/api/command", Lines(kWithToken, kJson),
                   "{\"op\": \"style\", \"style\": \"\xff\xfe\"}", 400, "not JSON"},
        RefusalRow{"NotAnObject", "POST", "/api/command", Lines(kWithToken, kJson), "[1]", 400, "a JSON object"},
        RefusalRow{"DuplicateOperation", "POST", "/api/command", Lines(kWithToken, kJson),
                   R"({"op": "close", "op": "save"})", 400, "names 'op' twice"},
        RefusalRow{"DuplicateField", "POST", "/api/command", Lines(kWithToken, kJson),
                   R"({"op": "select", "paragraphs": [2], "paragraphs": [3]})", 400, "names 'paragraphs' twice"},
        RefusalRow{"UnknownOperation", "POST", "/api/command", Lines(kWithToken, kJson), R"({"op": "format-disk"})",
                   400, "no operation 'format-disk'"},
        RefusalRow{"UnknownControl", "POST", "/api/command", Lines(kWithToken, kJson),
                   R"({"op": "click", "control": "eject"})", 400, "no control 'eject'"},
        RefusalRow{"MissingField", "POST", "/api/command", Lines(kWithToken, kJson),
                   R"({"op": "type", "control": "with-next"})", 400, "needs the field 'text'"},
        RefusalRow{"WrongFieldType", "POST", "/api/command", Lines(kWithToken, kJson),
                   R"({"op": "select", "paragraphs": [2.5]})", 400, "list of paragraph numbers"},
        RefusalRow{"ViewOfTheWrongType", "POST", "/api/command", Lines(kWithToken, kJson),
                   R"({"op": "open", "view": 3})", 400, "'view' must be a text"},
        RefusalRow{"SaveNamingAFile", "POST", "/api/command", Lines(kWithToken, kJson),
                   R"({"op": "save", "file": "/etc/passwd"})", 400, "takes no field 'file'"},
        RefusalRow{"SaveWithoutAStoryFile", "POST", "/api/command", Lines(kWithToken, kJson), R"({"op": "save"})", 409,
                   "no file to save to"},
        RefusalRow{"NotJsonContent", "POST", "/api/command", Lines(kWithToken, "Content-Type: text/plain"), kSelect,
                   415, "application/json"},
        RefusalRow{"JsonLookalikeContent", "POST", "/api/command", Lines(kWithToken, "Content-Type: application/jsonx"),
                   kSelect, 415, "application/json"},
        RefusalRow{"NoContentType", "POST", "/api/command", Lines(kWithToken), kSelect, 415, "application/json"},
        RefusalRow{"OversizedBody", "POST", "/api/command", Lines(kWithToken, kJson),
                   std::string(vellix::kMaxRequestBytes + 1, ' '), 413, "larger than 16384 bytes"},
        // Ten megabytes in chunks under the limit each: refused once they pass it, and read
        // on to their end, so that the client is not reset before it reads the answer.
        RefusalRow{"OversizedBodyInChunks", "POST", "/api/command",
                   Lines(kWithToken, kJson, "Transfer-Encoding: chunked"),
                   vxtest::ChunkedBody(std::string(10u << 20, ' '), 2048), 413, "larger than 16384 bytes"},
        RefusalRow{"OneHeaderOverTheLimit", "GET", "/api/state",
                   Lines("X-Padding: " + std::string(vellix::kMaxHeaderBytes, 'x')), "", 431,
                   "larger than 65536 bytes"},
        RefusalRow{"ManyHeadersOverTheLimit", "GET", "/api/state", ManyHeaders(2000), "", 431,
                   "larger than 65536 bytes"},
        RefusalRow{"NotHttp", "GET", "/api/state HTTP/9 \x01", "", "", 400, "not HTTP/1.1"},
        RefusalRow{"UnknownPath", "GET", "/api/nothing", Lines(kWithToken), "", 404, "no such page"},
        RefusalRow{"UnknownPage", "GET", "//evil.example/", "", "", 404, "no such page"},
        RefusalRow{"StateByPost", "POST", "/api/state", Lines(kWithToken, kJson), kSelect, 405, "read with GET"},
        RefusalRow{"CommandByGet", "GET", "/api/command", Lines(kWithToken), "", 405, "takes a POST"},
        RefusalRow{"RowsByPost", "POST", "/api/rows?from=1&to=2", Lines(kWithToken, kJson), kSelect, 405,
                   "read with GET"},
        RefusalRow{"RowsFromZero", "GET", "/api/rows?from=0&to=3", Lines(kWithToken), "", 400,
                   "from 'from' (1 or more)"},
        RefusalRow{"RowsEndingBeforeTheyStart", "GET", "/api/rows?from=5&to=4", Lines(kWithToken), "", 400,
                   "not before it"},
        RefusalRow{"TooManyRows", "GET", "/api/rows?from=1&to=501", Lines(kWithToken), "", 400, "at most 500"},
        RefusalRow{"TooManyPages", "GET", "/api/pages?from=1&to=65", Lines(kWithToken), "", 400, "at most 64"},
        RefusalRow{"PagesWithoutARange", "GET", "/api/pages?from=1", Lines(kWithToken), "", 400,
                   "needs 'from' and 'to'"},
        RefusalRow{"BrokenRulesOfANegativeRange", "GET", "/api/broken?from=-1&to=3", Lines(kWithToken), "", 400,
                   "needs 'from' and 'to'"},
        RefusalRow{"ChangesSinceNothing", "GET", "/api/changes?since=", Lines(kWithToken), "", 400, "needs 'since'"},
        RefusalRow{"AWindowNamedOtherwise", "GET", "/api/state", Lines(kWithToken, "X-Vellix-Window: ../../x"), "", 400,
                   "names a window by 1 to 64 letters"},
        RefusalRow{"EventsWithoutTheToken", "GET", "/api/events", "", "", 401, "no access token"},
        RefusalRow{"ARevisionThatIsNoNumber", "POST", "/api/command", Lines(kWithToken, kJson),
                   R"({"op": "close", "revision": "7"})", 400, "'revision' must be a whole number"},
        RefusalRow{"ARevisionBelowZero", "POST", "/api/command", Lines(kWithToken, kJson),
                   R"({"op": "close", "revision": -1})", 400, "'revision' must be a whole number"},
        RefusalRow{"RefusedBySession", "POST", "/api/command", Lines(kWithToken, kJson), R"({"op": "ok"})", 422,
                   "needs the dialog open"},
        RefusalRow{"SaveOfAStoryChangedOnDisk", "POST", "/api/command", Lines(kWithToken, kJson), R"({"op": "save"})",
                   409,
                   "changed on disk since it was opened: another file took its name; Save anyway saves it, Reload "
                   "reads it again",
                   SavedByAnother},
        RefusalRow{"SaveThroughANameThatNowLeadsElsewhere", "POST", "/api/command", Lines(kWithToken, kJson),
                   R"({"op": "save"})", 422, "victim.conf, not to", SwappedForALink},
        RefusalRow{"SaveAnywayThroughANameThatNowLeadsElsewhere", "POST", "/api/command", Lines(kWithToken, kJson),
                   R"({"op": "save", "anyway": true})", 422, "victim.conf, not to", SwappedForALink}),
    vxtest::CaseName());

// The refusal of an unknown operation lists the operations; each it lists is one the server
// runs (it may refuse it for its fields or the session's state, not for its name).
TEST_F(ServeApiTest, TheOperationsAnUnknownOneListsAreTheOnesThatRun) {
    Start();
    const auto [status, reply] = Command({{"op", "format-disk"}});
    ASSERT_EQ(status, 400);
    const std::string error = reply.at("error");
    // Ends just before the first name, so that what follows it is the bare list. A change of the
    // server's wording has to be made here as well.
    const std::string lead = "no operation 'format-disk'; the operations are ";
    ASSERT_TRUE(error.starts_with(lead)) << error;
    std::string list = error.substr(lead.size());
    // Only the last two names are joined by " and ". Its five characters become ", ", so one
    // separator remains: "undo, redo and save" turns into "undo, redo, save".
    const std::size_t last = list.rfind(" and ");
    ASSERT_NE(last, std::string::npos) << error;
    list.replace(last, 5, ", ");
    std::vector<std::string> operations;
    // With "undo, redo, save" the starts are 0, 6 and 12. After the last name `find` gives npos,
    // which `min` cuts to the length, 16; that takes "save" and moves `start` to 18, past the end,
    // and the loop stops.
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t comma = std::min(list.find(", ", start), list.size());
        operations.push_back(list.substr(start, comma - start));
        start = comma + 2;
    }
    // A floor, not the exact count: a new operation does not break the test, while a list that was
    // split wrongly or cut short does.
    EXPECT_GE(operations.size(), 14u) << error;
    // The names are sent without their fields, one after another to the same session, so an
    // operation meets whatever state the ones before it left. Hence the status is left open, and
    // the reason is searched only for the words that mean an unknown name.
    for (const std::string& operation : operations) {
        const auto [answered, answer] = Command({{"op", operation}});
        EXPECT_NE(answered, 0) << operation;
        const std::string refusal = answer.value("error", "");
        EXPECT_EQ(refusal.find("no operation"), std::string::npos) << operation << ": " << refusal;
    }
}

// The page's files hold nothing secret: the browser loads them from the printed address,
// whose token stays in the fragment, and the page sends the token with every API call.
TEST_F(ServeApiTest, ThePageIsServedWithoutTheTokenAndTheApiWithIt) {
    Start();
    const auto page = Get("/");
    ASSERT_TRUE(page);
    // The page answers 200 with no token given, while the state below answers 401 to the same kind
    // of request. The policy 'self' lets the page load from its own server alone, so a script or
    // style from elsewhere would not run in it.
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->Header("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(page->Header("Content-Security-Policy").find("default-src 'self'"), std::string::npos);
    EXPECT_NE(page->body.find("panel.js"), std::string::npos);
    EXPECT_EQ(Get("/panel.js")->Header("Content-Type"), "text/javascript; charset=utf-8");
    EXPECT_EQ(Get("/api/state")->status, 401);
    // Browsers do not send the part after '#' to the server, so the token in this address reaches
    // the page's script without appearing in the request.
    EXPECT_EQ(server->Guard().PageAddress(), "http://" + Own() + "/#token=" + kToken);
    // The server's own name is its own host too, and its page its own origin.
    const std::string byName = "localhost:" + std::to_string(server->Port());
    // Written out with HttpRequestText because Host has to differ from Own(). The Origin goes with
    // it: it names the same host and port, unlike those of the rows ForeignOrigin and NullOrigin,
    // which get 403.
    const auto state = Exchange(HttpRequestText(
        "GET", "/api/state", byName, {std::string("X-Vellix-Token: ") + kToken, "Origin: http://" + byName}));
    ASSERT_TRUE(state);
    EXPECT_EQ(state->status, 200);
}

// A token in the address, as an earlier run printed it, opens the server's own page with
// the token in the fragment; never another place that the address names.
TEST_F(ServeApiTest, ATokenInTheAddressLeadsToTheOwnPageOnly) {
    Start();
    // The paths try ways to name another host: a browser takes a leading "//" as the start of a
    // host, "%2F%2F" is the same once decoded, and browsers read a backslash as a slash. The
    // literal "/\\" holds one backslash. A Location built from any of these paths could lead away
    // from the server.
    for (const std::string path : {"/?token={token}", "//evil.example/?token={token}", "/panel.js?a=1&token={token}",
                                   "/%2F%2Fevil.example?token={token}", "/\\evil.example?token={token}"}) {
        const auto reply = Get(Filled(path, Own()));
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 303) << path;
        // The whole value is compared, so nothing of the requested path or query may remain in it,
        // not even the harmless "a=1" of the third address. Because the answer carries the token,
        // it must not be kept in a cache either, which the next check covers.
        EXPECT_EQ(reply->Header("Location"), std::string("/#token=") + kToken) << path;
        EXPECT_EQ(reply->Header("Cache-Control"), "no-store") << path;
        EXPECT_FALSE(reply->HasHeader("Set-Cookie")) << path;
    }
}

// What a cookie says is never read: another server of this machine that set one for this
// server ("cookie tossing") changes nothing.
TEST_F(ServeApiTest, ACookieOfAnotherServerChangesNothing) {
    Start();
    // Two cookies of one name, the wrong one first, beside the right token in the header. Were the
    // cookie read at all, "tossed" could turn the request down. The row TokenInACookie covers the
    // other side: the right token in a cookie alone gets 401.
    const auto reply = Get("/api/state", {"Cookie: vellix-token=tossed; vellix-token=" + std::string(kToken),
                                          std::string("X-Vellix-Token: ") + kToken});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200) << reply->body;
}

// Requests sent in one write, as a client may pipeline them, run and are answered in
// order; a request that asks to close is the last answered.
TEST_F(ServeApiTest, PipelinedRequestsAreAnsweredInOrder) {
    Start();
    const std::vector<std::string> headers = {std::string("X-Vellix-Token: ") + kToken,
                                              "Content-Type: application/json"};
    std::string requests = HttpRequestText("POST", "/api/command", Own(), headers, kSelect);
    // Each typed value starts from the one before it, so the answers read 0 to 1, 1 to 2, 2 to 3.
    // Commands run out of order would show other pairs.
    for (int value = 1; value <= 3; ++value) {
        requests +=
            HttpRequestText("POST", "/api/command", Own(), headers,
                            json{{"op", "type"}, {"control", "with-next"}, {"text", std::to_string(value)}}.dump());
    }
    // A copy, so that only the lock request asks to close. The GET behind it goes out in the same
    // write but must get no answer.
    std::vector<std::string> closing = headers;
    closing.push_back("Connection: close");
    requests += HttpRequestText("POST", "/api/command", Own(), closing, R"({"op": "lock", "locked": true})");
    requests += HttpRequestText("GET", "/api/state", Own(), headers);

    HttpTestClient client(server->Port());
    ASSERT_TRUE(client.Send(requests));
    // Five texts for the six requests. Each is searched for in the dumped lines; dump() leaves
    // characters outside ASCII as UTF-8 by default, so the arrow is found as written here.
    const std::vector<std::string> expected = {"Selected 3 paragraphs.", "keep with next 0 \u2192 1",
                                               "keep with next 1 \u2192 2", "keep with next 2 \u2192 3",
                                               "The story is locked."};
    // Kept beyond the loop: after it, this is the answer to the lock command, whose state must
    // show the story locked.
    json last;
    for (const std::string& said : expected) {
        const auto reply = client.Read();
        ASSERT_TRUE(reply) << "no answer saying '" << said << "'";
        ASSERT_EQ(reply->status, 200) << reply->body;
        last = reply->Json();
        EXPECT_NE(last.at("lines").dump().find(said), std::string::npos) << last.at("lines").dump();
    }
    EXPECT_EQ(last.at("state").at("story").at("locked"), true);
    EXPECT_TRUE(client.ClosedWithin(2s)) << "the request after Connection: close was answered";
}

// A client that asks before it sends a body (curl does, past 1 KiB) is told to go on at
// once, not left to wait for its own timeout.
TEST_F(ServeApiTest, AClientThatAsksFirstIsToldToGoOn) {
    Start();
    HttpTestClient client(server->Port());
    const std::string body = kSelect;
    // Written by hand, as HttpRequestText would add the body at once. Here Content-Length
    // announces a body that is held back until the server has answered.
    ASSERT_TRUE(client.Send("POST /api/command HTTP/1.1\r\nHost: " + Own() + "\r\nX-Vellix-Token: " + kToken +
                            "\r\nContent-Type: application/json\r\nExpect: 100-continue\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\n\r\n"));
    // Half a second is less than the second that curl waits by default before it sends the body
    // unasked, so a server that merely sits the wait out fails here. The 100 is an interim answer:
    // the real one follows on the same connection after the body.
    const auto goOn = client.Read(500ms);
    ASSERT_TRUE(goOn) << "no answer before the body";
    EXPECT_EQ(goOn->status, 100);
    ASSERT_TRUE(client.Send(body));
    const auto reply = client.Read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200) << reply->body;
}

TEST_F(ServeApiTest, AnEditAnswersWithTheNewPanelStoryAndPages) {
    Start();
    // Typing into a control applies to the selection, so the paragraphs have to be selected first.
    ASSERT_EQ(Command(json::parse(kSelect)).first, 200);
    const auto [status, reply] = Command({{"op", "type"}, {"control", "with-next"}, {"text", "2"}});
    ASSERT_EQ(status, 200) << reply.dump();
    const json& state = reply.at("state");
    EXPECT_EQ(Control(state, "with-next").at("text"), "2");
    // The changed rows come as ranges with both ends included, so three neighbouring paragraphs
    // make the one pair [2, 4].
    EXPECT_EQ(state.at("changed").at("rows"), json::parse("[[2, 4]]")) << "paragraph 2 to 4 changed";
    // The rows start with the first one asked for, so paragraph n stands at n - 1 here. Paragraph
    // 5, at index 4, lies just past the selection and shows that the edit stopped there.
    const json rows = Rows(1, 5);
    for (int number : {2, 3, 4}) EXPECT_EQ(rows.at(number - 1).at("keepWithNext"), 2);
    EXPECT_EQ(rows.at(4).at("keepWithNext"), 0);
    EXPECT_TRUE(state.at("unsaved"));
    const int pages = state.at("layout").at("pages").get<int>();
    EXPECT_GT(pages, 1);
    EXPECT_FALSE(Pages(1, pages).at(0).at("lines").empty());
    // The widget tree draws the same control, with its label's mnemonic.
    bool labelled = false;
    // A label comes in three parts: the text before the mnemonic, its letter, and the text after
    // it. Here the first part is empty because the first letter is the mnemonic. Widgets without a
    // label give an empty array, which does not match.
    for (const json& widget : state.at("widgets")) {
        if (widget.value("label", json::array()) == json::array({"", "K", "eep with Next:"})) labelled = true;
    }
    EXPECT_TRUE(labelled);
}

// Paragraph 3 of the sample keeps with next 1 and follows no style: taken back, the setting
// is the default.
TEST_F(ServeApiTest, ResetTakesAParagraphsOwnSettingBack) {
    Start();
    ASSERT_EQ(Command({{"op", "select"}, {"paragraphs", {3}}}).first, 200);
    const auto [status, reply] = Command({{"op", "reset"}, {"control", "with-next"}});
    ASSERT_EQ(status, 200) << reply.dump();
    // The answer begins at paragraph 3, so index 0 is that paragraph, not the first of the story.
    EXPECT_EQ(Rows(3, 3).at(0).at("keepWithNext"), 0);
    EXPECT_NE(reply.dump().find("\u00b63: keep with next 1 \u2192 0"), std::string::npos) << reply.dump();
    EXPECT_EQ(Control(reply.at("state"), "with-next").at("text"), "0") << "the panel shows it at once";
    // 'ok' is a control the session knows but one that shows no setting, hence 422. A name that is
    // no control at all gets 400, as the row UnknownControl shows.
    const auto [refused, why] = Command({{"op", "reset"}, {"control", "ok"}});
    EXPECT_EQ(refused, 422) << "refused by the session, as the console refuses it";
    EXPECT_NE(why.dump().find("no control 'ok' shows a setting"), std::string::npos) << why.dump();
}

TEST_F(ServeApiTest, TheDialogTakesThePanelsPlaceUntilItCloses) {
    Start();
    ASSERT_EQ(Command(json::parse(kSelect)).first, 200);
    EXPECT_EQ(Command({{"op", "open"}, {"view", "dialog"}}).second.at("state").at("view").at("view"), "dialog");
    // With the preview on, what is typed in the dialog must still not outlive Cancel: 3 is typed,
    // and paragraph 2 has to read 0 again afterwards. The panel's return is checked in the same
    // answer.
    ASSERT_EQ(Command({{"op", "preview"}, {"on", true}}).first, 200);
    ASSERT_EQ(Command({{"op", "type"}, {"control", "with-next"}, {"text", "3"}}).first, 200);
    const auto [status, reply] = Command({{"op", "cancel"}});
    ASSERT_EQ(status, 200) << reply.dump();
    EXPECT_EQ(reply.at("state").at("view").at("view"), "panel");
    EXPECT_EQ(Rows(2, 2).at(0).at("keepWithNext"), 0);
}

TEST_F(ServeApiTest, SaveWritesTheStorysOwnFile) {
    const fs::path file = SampleStoryFile();
    Start(file);
    ASSERT_EQ(Command(json::parse(kSelect)).first, 200);
    ASSERT_EQ(Command({{"op", "click"}, {"control", "together"}}).first, 200);
    // OwnValues is indexed by setting, so the enumerator serves as the index. The paragraph it
    // takes counts from 0: the 1 below means paragraph 2, the first of those selected.
    constexpr auto kTogether = static_cast<std::size_t>(vellix::KeepSetting::kKeepTogether);
    // Read from the disk before the save: the click has changed the session but not yet the file.
    // Without this check, a 1 after the save could have been there from the start.
    EXPECT_EQ(vellix::OwnValues(vellix::ReadStoryFile(file).contents.ParagraphColumns(), 1)[kTogether], 0);
    const auto [status, reply] = Command({{"op", "save"}});
    ASSERT_EQ(status, 200) << reply.dump();
    EXPECT_FALSE(reply.at("state").at("unsaved"));
    EXPECT_EQ(vellix::OwnValues(vellix::ReadStoryFile(file).contents.ParagraphColumns(), 1)[kTogether], 1);
    // Counts the entries of the folder. The one left is the story itself, so the test depends on
    // nothing else being put there.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no temporary file left";
}

// Another program's save is not lost: the page is told, and either reads the file again or
// saves over it, as the person chooses.
TEST_F(ServeApiTest, ASaveOverAChangedFileOffersSavingAnywayAndReadingItAgain) {
    const fs::path file = SampleStoryFile();
    Start(file);
    ASSERT_EQ(Command({{"op", "select"}, {"paragraphs", {1}}}).first, 200);
    ASSERT_EQ(Command({{"op", "type"}, {"control", "with-next"}, {"text", "4"}}).first, 200);
    // The other name tells the two stories apart later: the file must still bear it after the
    // refused save, and the session must show it after the reload.
    vellix::StoryData other = vellix::SampleStory();
    other.name = "Another program's story";
    vellix::WriteStoryFile(file, other);
    const auto [refused, conflict] = Command({{"op", "save"}});
    ASSERT_EQ(refused, 409) << conflict.dump();
    EXPECT_EQ(conflict.at("ways"), json::array({"save-anyway", "reload"}));
    EXPECT_TRUE(conflict.at("state").at("unsaved"));
    EXPECT_EQ(vellix::ReadStoryFile(file).name, "Another program's story");

    const auto [reloaded, state] = Command({{"op", "reload"}});
    ASSERT_EQ(reloaded, 200) << state.dump();
    EXPECT_FALSE(state.at("state").at("unsaved"));
    EXPECT_EQ(state.at("state").at("story").at("story"), "Another program's story");
    EXPECT_EQ(state.at("state").at("view").at("view"), "panel") << "the panel is open again";

    // No selection is made after the reload, yet paragraph 1 is expected to take the value: the
    // last check reads it at index 0 of the saved file.
    ASSERT_EQ(Command({{"op", "type"}, {"control", "with-next"}, {"text", "4"}}).first, 200);
    // A second change behind the session's back. A plain save has to be refused again first, which
    // shows that the reload did not switch the check off and that it is "anyway" that lets the
    // next save through.
    vellix::WriteStoryFile(file, vellix::SampleStory());
    ASSERT_EQ(Command({{"op", "save"}}).first, 409);
    const auto [saved, anyway] = Command({{"op", "save"}, {"anyway", true}});
    ASSERT_EQ(saved, 200) << anyway.dump();
    EXPECT_EQ(vellix::OwnValues(vellix::ReadStoryFile(file).contents.ParagraphColumns(), 0)[0], 4);
}

// A story read again is laid out anew, also where only its texts differ from the story the
// page had: its settings alone would tell no change.
TEST_F(ServeApiTest, AStoryReadAgainIsLaidOutFromItsOwnTexts) {
    const fs::path file = SampleStoryFile();
    Start(file);
    ASSERT_EQ(Command({{"op", "select"}, {"paragraphs", {1}}}).first, 200);
    json other;
    std::ifstream(file) >> other;
    // The texts alone are replaced, so each paragraph keeps its settings and the story its number
    // of paragraphs.
    for (json& paragraph : other.at("paragraphs")) paragraph["text"] = "other";
    // The temporary stream is closed when the statement ends, so the reload that follows reads a
    // whole file.
    std::ofstream(file) << other.dump();
    const auto [reloaded, reply] = Command({{"op", "reload"}});
    ASSERT_EQ(reloaded, 200) << reply.dump();
    EXPECT_TRUE(reply.at("state").value("reset", false)) << "another story: every window draws it anew";
    // Gathers the lines of all pages. A text as short as "other" fits on one line, so there must
    // be as many lines as paragraphs; a layout kept from the old texts would differ in number or
    // in text. Element 4 of a line is its text.
    json lines = json::array();
    for (const json& page : Pages(1, reply.at("state").at("layout").at("pages").get<int>())) {
        for (const json& line : page.at("lines")) lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), other.at("paragraphs").size());
    for (const json& line : lines) EXPECT_EQ(line.at(4), "other") << line;
}

// A story that grows as it is saved (paragraphs that leave their settings out are written
// with every setting) past the size that vellix serve opens is not saved: the one copy
// would no longer be served. The session here opens stories of 64 KiB at most, as it
// opens those of the readers' limit.
TEST_F(ServeApiTest, ASavePastTheSizeServedIsRefusedAndTheFileStaysWhole) {
    // The process number keeps test processes that run at the same time out of each other's
    // folder.
    folder = fs::temp_directory_path() / ("vellix-serve-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "compact.json";
    {
        // The braces around this stream close it before the size is read; otherwise bytes still in
        // its buffer would be missing from the file.
        std::ofstream compact(file);
        compact << R"({"paragraphs": [)";
        // A paragraph takes 72 bytes, so 600 of them with 599 commas and the 18 bytes around them
        // make 43817. That is below the limit of 65536, and about 37 bytes more for each
        // paragraph, once its settings are written out, take it past.
        for (int i = 0; i < 600; ++i) compact << (i ? "," : "") << R"({"text": ")" << std::string(60, 'x') << R"("})";
        compact << "]}";
    }
    const auto size = fs::file_size(file);
    // Begins with the limits that serving uses and lowers the bytes alone, so the other limits
    // stay as they are.
    vellix::StoryLimits limits = vellix::ServedStoryLimits();
    limits.bytes = 64u << 10;
    // The story has to open for the save to be reached; a file already too large would be refused
    // at the start, which is another test's case.
    ASSERT_LT(size, limits.bytes);
    Start(file, {}, limits);
    const auto [status, reply] = Command({{"op", "save"}});
    EXPECT_EQ(status, 422) << reply.value("error", "");
    EXPECT_NE(reply.value("error", "").find("it would have more than 65536 bytes, the most that vellix serve opens"),
              std::string::npos)
        << reply.value("error", "");
    // The command changed nothing in the story: merely writing it out makes it too large. The
    // refusal must leave the old file at its old size and no half-written one beside it.
    EXPECT_EQ(fs::file_size(file), size);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no temporary file left";
}

TEST_F(ServeApiTest, APortInUseIsRefusedWithTheReason) {
    Start();
    try {
        // The constructor itself has to throw, before there is a server to run. It shares the
        // first server's session, so the port is what stands in its way.
        vellix::ServeServer second(*session, "127.0.0.1", server->Port(), vellix::NewAccessToken());
        ADD_FAILURE() << "a second server listens on port " << server->Port();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("the port is taken"), std::string::npos) << error.what();
    }
}

TEST_F(ServeApiTest, ALibraryThatIsRefusedIsNamedWhenServingStarts) {
    // Port 0 lets the system choose a free port, and the acceptor listens on it from its
    // construction. It has to live until RunServe has returned: with the port free again, serving
    // would begin and the call would not come back.
    boost::asio::io_context io;
    const boost::asio::ip::tcp::acceptor holder(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    const int takenPort = holder.local_endpoint().port();
    folder = fs::temp_directory_path() / ("vellix-serve-stray-" + std::to_string(::getpid()));
    fs::copy(VX_PLUGIN_DIR, folder, fs::copy_options::recursive);
    // A copy of the built plug-ins with one file that is text under a library's name. Copying
    // keeps the stray file out of the folder that other tests use.
    std::ofstream(folder / "Stray.so") << "not a library";
    vellix::ServeOptions options;
    options.session.plugInFolder = folder;
    options.address = "127.0.0.1";
    // A port that is taken: serving ends there, after the session started.
    options.port = takenPort;
    std::ostringstream out, err;
    EXPECT_EQ(vellix::RunServe(options, out, err), 1);
    // rfind with position 0 looks at the start alone, so the library's refusal has to be the first
    // thing in `err`. The port's reason comes after it, which shows that a refused library is
    // reported but does not keep the session from starting.
    EXPECT_EQ(err.str().rfind("vellix: " + (folder / "Stray.so").string() + ", offset 0: expected an ELF header", 0),
              0u)
        << err.str();
    EXPECT_NE(err.str().find("the port is taken"), std::string::npos) << err.str();
}

TEST_F(ServeApiTest, AStoryFileTooLargeIsNotServed) {
    const fs::path file = SampleStoryFile();
    // The readers' own limit: no smaller one of the page's.
    fs::resize_file(file, vellix::kMaxStoryFileSize + 1);
    // The size is one byte past 1073741824, which is 1 << 30. The session refuses it in its
    // constructor, so no server is needed here; a constructor that returns fails the test.
    try {
        vellix::ServeSession tooLarge(Options(file));
        ADD_FAILURE() << "served a story of " << fs::file_size(file) << " bytes";
    } catch (const vellix::SessionError& error) {
        EXPECT_NE(std::string(error.what()).find("more than the 1073741824 it may have"), std::string::npos)
            << error.what();
    }
}

// Steps that lead to a state, then the one command that is judged. Status, lines, `unsaved`,
// `undo` and `redo` all describe the answer to `last`; of the steps it is only asked that they
// succeed. An empty `undo` or `redo` means there is nothing to take back or do again.
struct UndoRow {
    const char* name;
    std::vector<json> steps;  // each answered with 200, then the last
    json last;
    int status;
    std::vector<std::string> lines;  // the last one's, or its error as the one line
    bool unsaved;
    const char* undo;  // what the state says Undo and Redo would take back and do again
    const char* redo;
};

class ServeUndo : public ServeApiTest, public testing::WithParamInterface<UndoRow> {};

// The story's own file, so that Save can run; paragraph 3 keeps 1 line with the next.
TEST_P(ServeUndo, TakesBackOneStepAtATime) {
    const UndoRow& row = GetParam();
    Start(SampleStoryFile());
    // Stops at the first step that fails and prints it: the command after it would be judged from
    // the wrong state.
    for (const json& step : row.steps) ASSERT_EQ(Command(step).first, 200) << step.dump();
    const auto [status, reply] = Command(row.last);
    EXPECT_EQ(status, row.status) << reply.dump();
    // An answer without "lines" is a refusal, whose error is wrapped as a list of one so that both
    // kinds compare with the row alike. The state is read from refusals too, as in the row
    // WhileLocked.
    EXPECT_EQ(reply.contains("lines") ? reply.at("lines") : json::array({reply.value("error", "")}), json(row.lines));
    const json& state = reply.at("state");
    EXPECT_EQ(state.at("unsaved"), row.unsaved);
    EXPECT_EQ(state.at("undo"), row.undo);
    EXPECT_EQ(state.at("redo"), row.redo);
}

// Paragraph 3 starts with 1, not with the default 0, so an undo that merely reset the setting
// would show 0 and fail.
const json kSelectThird = {{"op", "select"}, {"paragraphs", {3}}};
const json kTypeFour = {{"op", "type"}, {"control", "with-next"}, {"text", "4"}};
// The double braces matter: nlohmann makes an object of a list of pairs that begin with a text,
// while {"op", "undo"} alone would become an array of two texts.
const json kUndo = {{"op", "undo"}};
const json kRedo = {{"op", "redo"}};

// `unsaved` follows the saved story, not the number of steps: in BackToTheSavedStory the undo
// returns to what was saved, so it is false although an earlier edit can still be undone. Open,
// preview, typing and OK count as one step together, and a cancelled dialog as none. Having
// nothing to undo or redo is answered with 200, a locked story with 422.
INSTANTIATE_TEST_SUITE_P(
    Steps, ServeUndo,
    testing::Values(UndoRow{"AnEdit",
                            {kSelectThird, kTypeFour},
                            kUndo,
                            200,
                            {"Undid \u201Ctype with-next 4\u201D.", "\u00B63: keep with next 4 \u2192 1"},
                            false,
                            "",
                            "\u201Ctype with-next 4\u201D"},
                    UndoRow{"TheDialogsOkWithPreview",
                            {kSelectThird,
                             {{"op", "open"}, {"view", "dialog"}},
                             {{"op", "preview"}, {"on", true}},
                             kTypeFour,
                             {{"op", "ok"}}},
                            kUndo,
                            200,
                            {"Undid the dialog's OK.", "\u00B63: keep with next 4 \u2192 1"},
                            false,
                            "",
                            "the dialog's OK"},
                    UndoRow{"ACancel",
                            {kSelectThird,
                             {{"op", "open"}, {"view", "dialog"}},
                             {{"op", "preview"}, {"on", true}},
                             kTypeFour,
                             {{"op", "cancel"}}},
                            kUndo,
                            200,
                            {"nothing applied: nothing to undo"},
                            false,
                            "",
                            ""},
                    UndoRow{"AStyle",
                            {{{"op", "style"}, {"style", "Heading"}},
                             {{"op", "type"}, {"control", "with-next"}, {"text", "3"}}},
                            kUndo,
                            200,
                            {"Undid \u201Ctype with-next 3\u201D.", "style Heading: keep with next 3 \u2192 2"},
                            false,
                            "",
                            "\u201Ctype with-next 3\u201D"},
                    UndoRow{"Redo",
                            {kSelectThird, kTypeFour, kUndo},
                            kRedo,
                            200,
                            {"Redid \u201Ctype with-next 4\u201D.", "\u00B63: keep with next 1 \u2192 4"},
                            true,
                            "\u201Ctype with-next 4\u201D",
                            ""},
                    UndoRow{"ANewEditDropsRedo",
                            {kSelectThird, kTypeFour, kUndo, {{"op", "click"}, {"control", "together"}}},
                            kRedo,
                            200,
                            {"nothing applied: nothing to redo"},
                            true,
                            "\u201Cclick together\u201D",
                            ""},
                    UndoRow{"BackToTheSavedStory",
                            {kSelectThird, kTypeFour, {{"op", "save"}}, {{"op", "click"}, {"control", "together"}}},
                            kUndo,
                            200,
                            {"Undid \u201Cclick together\u201D.", "\u00B63: keep lines together no \u2192 yes"},
                            false,
                            "\u201Ctype with-next 4\u201D",
                            "\u201Cclick together\u201D"},
                    UndoRow{"WhileLocked",
                            {kSelectThird, kTypeFour, {{"op", "lock"}, {"locked", true}}},
                            kUndo,
                            422,
                            {"the story is locked; `unlock` it first"},
                            true,
                            "\u201Ctype with-next 4\u201D",
                            ""}),
    [](const testing::TestParamInfo<UndoRow>& row) { return std::string(row.param.name); });

// Beside the console's lines, each answer and the state tell a person in the page's own
// words: a done edit, a refusal, a save over a changed file, the steps to undo and the hint.
TEST_F(ServeApiTest, AnswersTellAPersonInWordsOfTheirOwn) {
    const fs::path file = SampleStoryFile();
    Start(file);
    // json::array() is needed for an empty selection: plain braces would become null, which is no
    // list.
    const auto [none, nothing] = Command({{"op", "select"}, {"paragraphs", json::array()}});
    ASSERT_EQ(none, 200);
    EXPECT_EQ(nothing.at("state").at("words").at("hint"),
              "Nothing is selected; select paragraphs in the story or the pages, or a style.");
    EXPECT_EQ(nothing.at("state").at("hint"), "nothing selected; `select` paragraphs first");

    ASSERT_EQ(Command(kSelectThird).first, 200);
    const auto [typed, edit] = Command(kTypeFour);
    ASSERT_EQ(typed, 200) << edit.dump();
    // The same edit in two wordings: "words" uses the label the person sees, "lines" the console's
    // name for the setting. A change to one of them should leave the other as it is.
    EXPECT_EQ(edit.at("words"), json::array({"\u00B63: Keep with Next 1 \u2192 4"}));
    EXPECT_EQ(edit.at("lines"), json::array({"\u00B63: keep with next 1 \u2192 4"}));
    EXPECT_EQ(edit.at("state").at("words").at("undo"), "typing \u201C4\u201D into \u201CKeep with Next\u201D");

    // 9 is outside the control's range of 0 to 5, so the value is refused and the 4 typed before
    // remains as the unsaved change that the save below tries to write.
    const auto [refused, refusal] = Command({{"op", "type"}, {"control", "with-next"}, {"text", "9"}});
    ASSERT_EQ(refused, 422);
    EXPECT_EQ(refusal.at("words"),
              json::array({"\u201CKeep with Next\u201D refused \u201C9\u201D: Enter a value between 0 and 5."}));

    // Written past the session, so the next save meets a changed file and its answer has to name
    // both ways out.
    vellix::WriteStoryFile(file, vellix::SampleStory());
    const auto [conflicted, conflict] = Command({{"op", "save"}});
    ASSERT_EQ(conflicted, 409) << conflict.dump();
    const std::string words = conflict.at("words").at(0);
    EXPECT_TRUE(words.ends_with(
        "\u201CSave anyway\u201D saves it; \u201CReload\u201D reads it again and drops the unsaved changes."))
        << words;

    const auto whole = Get("/api/state", {std::string("X-Vellix-Token: ") + kToken});
    ASSERT_TRUE(whole);
    const json state = whole->Json();
    // A set drops repeated labels: 13 locales of which two shared a label would leave 12. A locale
    // added to the server changes the number here.
    std::set<std::string> labels;
    for (const json& locale : state.at("locales")) labels.insert(locale.at("label").get<std::string>());
    EXPECT_EQ(labels.size(), 13u) << "two locales share a name in the menu";
}

// The words of the table's cells come with the whole state and again with another locale,
// in its language where the string tables have them; other answers leave them out.
TEST_F(ServeApiTest, TheTablesWordsComeWithTheLocale) {
    Start();
    const json whole = Read("/api/state").second;
    EXPECT_EQ(whole.at("cellWords"), json::parse(R"({"on": "on", "off": "off", "start": {"anywhere": "Anywhere",
        "next-column": "In Next Column", "next-page": "On Next Page", "next-frame": "In Next Frame",
        "next-odd-page": "On Next Odd Page", "next-even-page": "On Next Even Page"}})"));

    // The commands below send back the revision of the state last received: first that of the
    // whole state, then that of the answer to the locale command.
    const std::uint64_t shown = whole.at("revision");
    const auto [switched, french] = Command({{"op", "locale"}, {"locale", 4}, {"revision", shown}});
    ASSERT_EQ(switched, 200) << french.dump();
    const json& words = french.at("state").at("cellWords");
    EXPECT_EQ(words.at("start").at("next-odd-page"), "Prochaine page impaire");
    // "off" stays as it was while "next-odd-page" is translated: a word that the language's tables
    // lack keeps its first form and is not left empty.
    EXPECT_EQ(words.at("off"), "off");

    // The paragraphs are given here as the text "2", where other tests send a list of numbers; the
    // command takes both.
    const auto [selected, select] =
        Command({{"op", "select"}, {"paragraphs", "2"}, {"revision", french.at("state").at("revision")}});
    ASSERT_EQ(selected, 200) << select.dump();
    EXPECT_FALSE(select.at("state").contains("cellWords"));
}

// Find selects the paragraph in the window that asked, and the state names the page that
// holds it, for the page to show.
TEST_F(ServeApiTest, FindSelectsAParagraphAndTheStateNamesItsPage) {
    Start();
    // The search does not heed case: "chapter" finds the paragraph that begins with "Chapter two",
    // while the answer repeats the text as it was typed.
    const auto [found, reply] = Command({{"op", "find"}, {"text", "chapter"}});
    ASSERT_EQ(found, 200) << reply.dump();
    EXPECT_EQ(reply.at("words"), json::array({"Found \u201Cchapter\u201D in \u00B66."}));
    const json& state = reply.at("state");
    EXPECT_EQ(state.at("story").at("selection").at("ranges"), json::parse("[[6, 6]]"));
    EXPECT_EQ(state.at("selectionPage"), 2) << "Chapter two starts on the next page";

    // A search without a hit is a refusal, 422, yet its answer still carries the state, and the
    // page number shows that paragraph 6 is still selected.
    const auto [refused, none] = Command({{"op", "find"}, {"text", "sideways"}, {"backward", true}});
    EXPECT_EQ(refused, 422) << none.dump();
    EXPECT_EQ(none.at("state").at("selectionPage"), 2) << "a search that finds nothing keeps the selection";
    const auto [nothing, unselected] = Command({{"op", "select"}, {"paragraphs", json::array()}});
    ASSERT_EQ(nothing, 200);
    // Without a selection the field is present and null; `at` would throw if it were left out.
    EXPECT_TRUE(unselected.at("state").at("selectionPage").is_null());
}

}  // namespace
