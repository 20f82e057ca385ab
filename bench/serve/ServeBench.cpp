// An edit of the Keep Options page answered through the HTTP API of `vellix serve`: the
// session with the built plug-ins, its server on a free port of 127.0.0.1, and a client that
// types into Keep with Next as the page does, with the revision it showed, and reads the whole
// answer (the change report, the panel's widgets, what changed, and a few changed rows and
// pages themselves), then the rows and the pages the page would ask for again, where the answer
// did not bring them. The plain pass is the same requests answered by a server that only
// sends back prepared bodies of the same sizes: the loopback HTTP round trips the edit cannot
// beat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "../keep/BenchStories.h"
#include "../keep/BenchTools.h"
#include "serve/ServeServer.h"
#include "stories/StoryFile.h"

namespace {

namespace fs = std::filesystem;
namespace http = boost::beast::http;
using boost::asio::ip::tcp;
using keepbench::Require;
using keepbench::Stopwatch;
using Request = http::request<http::string_body>;
using Answer = http::response<http::string_body>;

// A client on one connection that it keeps, as the page's browser does.
class Client {
public:
    explicit Client(int port) : fSocket(fIo) {
        fSocket.connect({boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
        fSocket.set_option(tcp::no_delay(true));
        fHost = "127.0.0.1:" + std::to_string(port);
    }

    Answer Post(const std::string& token, const std::string& body) {
        Request request(http::verb::post, "/api/command", 11);
        request.set(http::field::content_type, "application/json");
        request.body() = body;
        return Exchange(token, std::move(request));
    }

    Answer Get(const std::string& token, const std::string& target) {
        return Exchange(token, Request(http::verb::get, target, 11));
    }

private:
    Answer Exchange(const std::string& token, Request request) {
        request.set(http::field::host, fHost);
        request.set("X-Vellix-Token", token);
        request.prepare_payload();
        http::write(fSocket, request);
        Answer answer;
        http::read(fSocket, fBuffer, answer);
        return answer;
    }

    boost::asio::io_context fIo;
    tcp::socket fSocket;
    boost::beast::flat_buffer fBuffer;
    std::string fHost;
};

// Answers every request of one connection with the same prepared body, until the client
// closes it.
class PlainServer {
public:
    explicit PlainServer(std::string body) : fAcceptor(fIo, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
        fAnswer.result(http::status::ok);
        fAnswer.set(http::field::content_type, "application/json");
        fAnswer.body() = std::move(body);
        fAnswer.prepare_payload();
    }

    int Port() const { return fAcceptor.local_endpoint().port(); }

    void Serve() {
        tcp::socket socket = fAcceptor.accept();
        socket.set_option(tcp::no_delay(true));
        boost::beast::flat_buffer buffer;
        for (;;) {
            Request request;
            boost::beast::error_code error;
            http::read(socket, buffer, request, error);
            if (error) return;
            http::write(socket, fAnswer);
        }
    }

private:
    boost::asio::io_context fIo;
    tcp::acceptor fAcceptor;
    Answer fAnswer;
};

// A server on its own thread, stopped and joined at the end.
class Running {
public:
    template <typename Serve, typename Stop>
    Running(Serve serve, Stop stop) : fStop(stop), fThread(serve) {}
    ~Running() {
        fStop();
        fThread.join();
    }

private:
    std::function<void()> fStop;
    std::thread fThread;
};

void ServeEdit(benchmark::State& state) {
    const auto paragraphs = static_cast<std::size_t>(state.range(0));
    const fs::path folder = fs::temp_directory_path() / ("serve-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "story.json";
    vellix::WriteStoryFile(file, keepbench::RepeatedSampleStory(paragraphs));
    {
        vellix::SessionOptions options;
        options.plugInFolder = VX_PLUGIN_DIR;
        options.storyFile = file;
        vellix::ServeSession session(options);
        vellix::ServeServer server(session, "127.0.0.1", 0, vellix::NewAccessToken());
        const Running serving([&] { server.Run(); }, [&] { server.Stop(); });
        auto client = std::make_unique<Client>(server.Port());
        const std::string& token = server.Guard().Token();
        // Three paragraphs in the middle of the story.
        const std::size_t middle = std::max<std::size_t>(2, paragraphs / 2);
        const std::string select = R"({"op": "select", "paragraphs": ")" + std::to_string(middle - 1) + "-" +
                                   std::to_string(std::min(paragraphs, middle + 1)) + "\"}";
        auto revision = nlohmann::json::parse(client->Post(token, select).body()).at("state").at("revision");

        // An edit, as the page makes it: the command with the revision shown, then the rows and
        // the pages it changed that the answer did not bring, as far as they are in view. The
        // answers' bodies, by request.
        int value = 0;
        const auto edit = [&]() {
            const std::string request = nlohmann::json{
                {"op", "type"},
                {"control", "with-next"},
                {"text", std::to_string(1 + value++ % 2)},
                {"revision", revision}}.dump();
            const Answer answer = client->Post(token, request);
            Require(answer.result_int() == 200 && answer.body().find("keep with next") != std::string::npos,
                    "the edit changed nothing");
            const nlohmann::json shown = nlohmann::json::parse(answer.body()).at("state");
            revision = shown.at("revision");
            std::vector<std::size_t> bodies = {answer.body().size()};
            // The items of a range the page shows, at most `inView` of them from its first.
            const auto fetch = [&](const char* call, const nlohmann::json& range, std::size_t inView) {
                const auto first = range.at(0).get<std::size_t>();
                const auto last = std::min(range.at(1).get<std::size_t>(), first + inView - 1);
                const std::string target =
                    std::string("/api/") + call + "?from=" + std::to_string(first) + "&to=" + std::to_string(last);
                bodies.push_back(client->Get(token, target).body().size());
            };
            const nlohmann::json& changed = shown.at("changed");
            if (!changed.contains("rowItems")) {
                for (const auto& rows : changed.at("rows")) fetch("rows", rows, 60);
            }
            if (!changed.at("pages").is_null() && !changed.contains("pageItems"))
                fetch("pages", changed.at("pages"), 8);
            return bodies;
        };

        // The plain pass answers with a body as large as the largest of an edit's answers, as
        // many times as the edit asks.
        const std::vector<std::size_t> sizes = edit();
        PlainServer plain(std::string(*std::max_element(sizes.begin(), sizes.end()), ' '));
        std::thread plainServing([&] { plain.Serve(); });
        auto plainClient = std::make_unique<Client>(plain.Port());

        double editSeconds = 0;
        double plainSeconds = 0;
        std::size_t replyBytes = 0;
        std::size_t allBytes = 0;
        for (auto _ : state) {
            Stopwatch watch;
            const std::vector<std::size_t> bodies = edit();
            const double edited = watch.Lap();
            for (std::size_t request = 0; request < bodies.size(); ++request) plainClient->Post("", "{}");
            const double plainPass = watch.Lap();
            replyBytes = bodies.front();
            allBytes = 0;
            for (const std::size_t bytes : bodies) allBytes += bytes;
            editSeconds += edited;
            plainSeconds += plainPass;
            state.SetIterationTime(edited);
        }
        state.counters["plain_s"] = benchmark::Counter(plainSeconds, benchmark::Counter::kAvgIterations);
        state.counters["ratio"] = editSeconds / plainSeconds;
        state.counters["reply_bytes"] = static_cast<double>(replyBytes);
        state.counters["all_bytes"] = static_cast<double>(allBytes);
        // The plain server's one connection ends with its client.
        plainClient.reset();
        plainServing.join();
        Require(session.Leftovers().empty(), "the session leaked");
    }
    fs::remove_all(folder);
}
BENCHMARK(ServeEdit)->Arg(12)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(
    benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
