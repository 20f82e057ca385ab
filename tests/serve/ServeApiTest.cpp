// The JSON API of `vellix serve` over real HTTP: the session with the built plug-ins, its
// server on a free port of 127.0.0.1, and a client that talks to it as the page does.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "serve/ServeCommand.h"
#include "serve/ServeServer.h"
#include "stories/StoryFile.h"
#include "vx/WBaseResourceAccess.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

vellix::SessionOptions Options(const std::optional<fs::path>& story = std::nullopt) {
    vellix::SessionOptions options;
    options.plugInFolder = VX_PLUGIN_DIR;
    options.storyFile = story;
    return options;
}

class ServeApiTest : public testing::Test {
protected:
    void Start(const std::optional<fs::path>& story = std::nullopt) {
        session = std::make_unique<vellix::ServeSession>(Options(story));
        server = std::make_unique<vellix::ServeServer>(*session, "127.0.0.1", 0, "0123456789abcdef0123456789abcdef");
        serving = std::thread([this] { server->Run(); });
        server->WaitUntilServing();
        client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
        client->set_connection_timeout(5);
        client->set_read_timeout(10);
    }

    void TearDown() override {
        if (server) {
            server->Stop();
            serving.join();
            // Nothing the requests made outlives them, by the host's own accounting.
            EXPECT_EQ(session->Leftovers(), "");
        }
        client.reset();
        server.reset();
        session.reset();
        EXPECT_EQ(vx::OpenResourceAccesses(), 0u);
        if (!folder.empty()) fs::remove_all(folder);
    }

    httplib::Headers Authorized() const { return {{"X-Vellix-Token", server->Guard().Token()}}; }

    // Runs one operation with the token; the reply's JSON and status.
    std::pair<int, json> Command(const json& request) {
        const auto reply = client->Post("/api/command", Authorized(), request.dump(), "application/json");
        if (!reply) return {0, json()};
        return {reply->status, json::parse(reply->body)};
    }

    fs::path SampleStoryFile() {
        folder = fs::temp_directory_path() / ("vellix-serve-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        const fs::path file = folder / "story.json";
        vellix::WriteStoryFile(file, vellix::SampleStory());
        return file;
    }

    std::unique_ptr<vellix::ServeSession> session;
    std::unique_ptr<vellix::ServeServer> server;
    std::thread serving;
    std::unique_ptr<httplib::Client> client;
    fs::path folder;
};

json Control(const json& state, const std::string& name) {
    for (const json& control : state.at("view").at("controls")) {
        if (control.at("name") == name) return control;
    }
    ADD_FAILURE() << "no control " << name;
    return json::object();
}

struct RefusalRow {
    const char* name;
    const char* method;
    const char* path;
    // What the request carries: "token", "wrong-token" or "" for none; a Host and an
    // Origin other than the server's own when set.
    const char* token;
    const char* host;
    const char* origin;
    const char* contentType;
    std::string body;
    int status;
    const char* message;
};

class ServeRefusal : public ServeApiTest, public testing::WithParamInterface<RefusalRow> {};

TEST_P(ServeRefusal, AnswersWithAStatusAndAReason) {
    const RefusalRow& row = GetParam();
    Start();
    httplib::Headers headers;
    if (std::string(row.token) == "token") headers.emplace("X-Vellix-Token", server->Guard().Token());
    if (std::string(row.token) == "wrong-token") headers.emplace("X-Vellix-Token", "00000000000000000000000000000000");
    if (*row.host) headers.emplace("Host", row.host);
    if (*row.origin) headers.emplace("Origin", row.origin);
    const auto reply = std::string(row.method) == "GET" ? client->Get(row.path, headers)
                                                        : client->Post(row.path, headers, row.body, row.contentType);
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, row.status) << reply->body;
    const json body = json::parse(reply->body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << reply->body;
    EXPECT_NE(body.value("error", "").find(row.message), std::string::npos) << reply->body;
    // The session goes on serving after each refusal.
    EXPECT_EQ(client->Get("/api/state", Authorized())->status, 200);
}

const std::string kSelect = R"({"op": "select", "paragraphs": [2, 3, 4]})";

INSTANTIATE_TEST_SUITE_P(
    Requests, ServeRefusal,
    testing::Values(
        RefusalRow{"NoToken", "GET", "/api/state", "", "", "", "", "", 401, "no access token"},
        RefusalRow{"NoTokenForThePage", "GET", "/", "", "", "", "", "", 401, "no access token"},
        RefusalRow{"WrongToken", "GET", "/api/state", "wrong-token", "", "", "", "", 403, "wrong access token"},
        RefusalRow{"WrongTokenInTheAddress", "GET", "/?token=abc", "", "", "", "", "", 403, "wrong access token"},
        RefusalRow{"ForeignHost", "GET", "/api/state", "token", "attacker.example:80", "", "", "", 421,
                   "not to the host 'attacker.example:80'"},
        RefusalRow{"ForeignOrigin", "POST", "/api/command", "token", "", "http://attacker.example", "application/json",
                   kSelect, 403, "http://attacker.example"},
        RefusalRow{"NullOrigin", "POST", "/api/command", "token", "", "null", "application/json", kSelect, 403,
                   "'null'"},
        RefusalRow{"MalformedJson", "POST", "/api/command", "token", "", "", "application/json", "{\"op\": ", 400,
                   "not JSON"},
        RefusalRow{"NotAnObject", "POST", "/api/command", "token", "", "", "application/json", "[1]", 400,
                   "a JSON object"},
        RefusalRow{"UnknownOperation", "POST", "/api/command", "token", "", "", "application/json",
                   R"({"op": "format-disk"})", 400, "no operation 'format-disk'"},
        RefusalRow{"UnknownControl", "POST", "/api/command", "token", "", "", "application/json",
                   R"({"op": "click", "control": "eject"})", 400, "no control 'eject'"},
        RefusalRow{"MissingField", "POST", "/api/command", "token", "", "", "application/json",
                   R"({"op": "type", "control": "with-next"})", 400, "needs the field 'text'"},
        RefusalRow{"WrongFieldType", "POST", "/api/command", "token", "", "", "application/json",
                   R"({"op": "select", "paragraphs": [2.5]})", 400, "list of paragraph numbers"},
        RefusalRow{"ViewOfTheWrongType", "POST", "/api/command", "token", "", "", "application/json",
                   R"({"op": "open", "view": 3})", 400, "'view' must be a text"},
        RefusalRow{"SaveNamingAFile", "POST", "/api/command", "token", "", "", "application/json",
                   R"({"op": "save", "file": "/etc/passwd"})", 400, "takes no field 'file'"},
        RefusalRow{"SaveWithoutAStoryFile", "POST", "/api/command", "token", "", "", "application/json",
                   R"({"op": "save"})", 409, "no file to save to"},
        RefusalRow{"NotJsonContent", "POST", "/api/command", "token", "", "", "text/plain", kSelect, 415,
                   "application/json"},
        RefusalRow{"OversizedBody", "POST", "/api/command", "token", "", "", "application/json",
                   std::string(vellix::kMaxRequestBytes + 1, ' '), 413, "larger than"},
        RefusalRow{"UnknownPath", "GET", "/api/nothing", "token", "", "", "", "", 404, "no such page"},
        RefusalRow{"RefusedBySession", "POST", "/api/command", "token", "", "", "application/json", R"({"op": "ok"})",
                   422, "needs the dialog open"}),
    [](const testing::TestParamInfo<RefusalRow>& row) { return std::string(row.param.name); });

// The refusal of an unknown operation lists the operations; each it lists is one the server
// runs (it may refuse it for its fields or the session's state, not for its name).
TEST_F(ServeApiTest, TheOperationsAnUnknownOneListsAreTheOnesThatRun) {
    Start();
    const auto [status, reply] = Command({{"op", "format-disk"}});
    ASSERT_EQ(status, 400);
    const std::string error = reply.at("error");
    const std::string lead = "no operation 'format-disk'; the operations are ";
    ASSERT_TRUE(error.starts_with(lead)) << error;
    std::string list = error.substr(lead.size());
    const std::size_t last = list.rfind(" and ");
    ASSERT_NE(last, std::string::npos) << error;
    list.replace(last, 5, ", ");
    std::vector<std::string> operations;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t comma = std::min(list.find(", ", start), list.size());
        operations.push_back(list.substr(start, comma - start));
        start = comma + 2;
    }
    EXPECT_GE(operations.size(), 14u) << error;
    for (const std::string& operation : operations) {
        const auto [answered, answer] = Command({{"op", operation}});
        EXPECT_NE(answered, 0) << operation;
        const std::string refusal = answer.value("error", "");
        EXPECT_EQ(refusal.find("no operation"), std::string::npos) << operation << ": " << refusal;
    }
}

TEST_F(ServeApiTest, TheTokenInTheAddressBecomesAStrictCookie) {
    Start();
    const auto first = client->Get("/?token=" + server->Guard().Token());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 303);
    EXPECT_EQ(first->get_header_value("Location"), "/");
    const std::string cookie = first->get_header_value("Set-Cookie");
    EXPECT_NE(cookie.find("HttpOnly"), std::string::npos) << cookie;
    EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos) << cookie;

    const httplib::Headers withCookie = {{"Cookie", cookie.substr(0, cookie.find(';'))}};
    const auto page = client->Get("/", withCookie);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(page->get_header_value("Content-Security-Policy").find("default-src 'self'"), std::string::npos);
    EXPECT_EQ(client->Get("/panel.js", withCookie)->status, 200);
    EXPECT_EQ(client->Get("/api/state", withCookie)->status, 200);
    // The server's own name is its own host too, and its page its own origin.
    const httplib::Headers byName = {{"X-Vellix-Token", server->Guard().Token()},
                                     {"Host", "localhost:" + std::to_string(server->Port())},
                                     {"Origin", "http://localhost:" + std::to_string(server->Port())}};
    EXPECT_EQ(client->Get("/api/state", byName)->status, 200);
}

TEST_F(ServeApiTest, AnEditAnswersWithTheNewPanelStoryAndPages) {
    Start();
    ASSERT_EQ(Command(json::parse(kSelect)).first, 200);
    const auto [status, reply] = Command({{"op", "type"}, {"control", "with-next"}, {"text", "2"}});
    ASSERT_EQ(status, 200) << reply.dump();
    const json& state = reply.at("state");
    EXPECT_EQ(Control(state, "with-next").at("text"), "2");
    for (int number : {2, 3, 4}) EXPECT_EQ(state.at("story").at("paragraphs").at(number - 1).at("keepWithNext"), 2);
    EXPECT_EQ(state.at("story").at("paragraphs").at(4).at("keepWithNext"), 0);
    EXPECT_TRUE(state.at("unsaved"));
    EXPECT_GT(state.at("layout").at("pages").get<int>(), 1);
    EXPECT_FALSE(state.at("lines").empty());
    // The widget tree draws the same control, with its label's mnemonic.
    bool labelled = false;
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
    EXPECT_EQ(reply.at("state").at("story").at("paragraphs").at(2).at("keepWithNext"), 0);
    EXPECT_NE(reply.dump().find("\u00b63: keep with next 1 \u2192 0"), std::string::npos) << reply.dump();
    EXPECT_EQ(Control(reply.at("state"), "with-next").at("text"), "0") << "the panel shows it at once";
    const auto [refused, why] = Command({{"op", "reset"}, {"control", "ok"}});
    EXPECT_EQ(refused, 422) << "refused by the session, as the console refuses it";
    EXPECT_NE(why.dump().find("no control 'ok' shows a setting"), std::string::npos) << why.dump();
}

TEST_F(ServeApiTest, TheDialogTakesThePanelsPlaceUntilItCloses) {
    Start();
    ASSERT_EQ(Command(json::parse(kSelect)).first, 200);
    EXPECT_EQ(Command({{"op", "open"}, {"view", "dialog"}}).second.at("state").at("view").at("view"), "dialog");
    ASSERT_EQ(Command({{"op", "preview"}, {"on", true}}).first, 200);
    ASSERT_EQ(Command({{"op", "type"}, {"control", "with-next"}, {"text", "3"}}).first, 200);
    const auto [status, reply] = Command({{"op", "cancel"}});
    ASSERT_EQ(status, 200) << reply.dump();
    EXPECT_EQ(reply.at("state").at("view").at("view"), "panel");
    EXPECT_EQ(reply.at("state").at("story").at("paragraphs").at(1).at("keepWithNext"), 0);
}

TEST_F(ServeApiTest, SaveWritesTheStorysOwnFile) {
    const fs::path file = SampleStoryFile();
    Start(file);
    ASSERT_EQ(Command(json::parse(kSelect)).first, 200);
    ASSERT_EQ(Command({{"op", "click"}, {"control", "together"}}).first, 200);
    constexpr auto kTogether = static_cast<std::size_t>(vellix::KeepSetting::kKeepTogether);
    EXPECT_EQ(vellix::OwnValues(vellix::ReadStoryFile(file).contents.ParagraphColumns(), 1)[kTogether], 0);
    const auto [status, reply] = Command({{"op", "save"}});
    ASSERT_EQ(status, 200) << reply.dump();
    EXPECT_FALSE(reply.at("state").at("unsaved"));
    EXPECT_EQ(vellix::OwnValues(vellix::ReadStoryFile(file).contents.ParagraphColumns(), 1)[kTogether], 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no temporary file left";
}

TEST_F(ServeApiTest, APortInUseIsRefusedWithTheReason) {
    Start();
    try {
        vellix::ServeServer second(*session, "127.0.0.1", server->Port(), vellix::NewAccessToken());
        ADD_FAILURE() << "a second server listens on port " << server->Port();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("the port is taken"), std::string::npos) << error.what();
    }
}

TEST_F(ServeApiTest, ALibraryThatIsRefusedIsNamedWhenServingStarts) {
    httplib::Server holder;
    const int takenPort = holder.bind_to_any_port("127.0.0.1");
    ASSERT_GT(takenPort, 0);
    folder = fs::temp_directory_path() / ("vellix-serve-stray-" + std::to_string(::getpid()));
    fs::copy(VX_PLUGIN_DIR, folder, fs::copy_options::recursive);
    std::ofstream(folder / "Stray.so") << "not a library";
    vellix::ServeOptions options;
    options.session.plugInFolder = folder;
    options.address = "127.0.0.1";
    // A port that is taken: serving ends there, after the session started.
    options.port = takenPort;
    std::ostringstream out, err;
    EXPECT_EQ(vellix::RunServe(options, out, err), 1);
    EXPECT_EQ(err.str().rfind("vellix: " + (folder / "Stray.so").string() + ", offset 0: expected an ELF header", 0),
              0u)
        << err.str();
    EXPECT_NE(err.str().find("the port is taken"), std::string::npos) << err.str();
}

TEST_F(ServeApiTest, AStoryFileTooLargeIsNotServed) {
    const fs::path file = SampleStoryFile();
    fs::resize_file(file, vellix::kMaxServedStoryBytes + 1);
    try {
        vellix::ServeSession tooLarge(Options(file));
        ADD_FAILURE() << "served a story of " << fs::file_size(file) << " bytes";
    } catch (const vellix::SessionError& error) {
        EXPECT_NE(std::string(error.what()).find("takes at most"), std::string::npos) << error.what();
    }
}

}  // namespace
