// An edit of the Keep Options page answered through the HTTP API of `vellix serve`: the
// session with the built plug-ins, its server on a free port of 127.0.0.1, and a client that
// types into Keep with Next as the page does and reads the whole answer (change report, panel,
// story rows and pages). The plain pass is the same request answered by a server that only
// sends back a prepared body of the same size: the loopback HTTP round trip the edit cannot
// beat.
#include <benchmark/benchmark.h>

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
#include <thread>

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
        request.set(http::field::host, fHost);
        request.set("X-Vellix-Token", token);
        request.set(http::field::content_type, "application/json");
        request.body() = body;
        request.prepare_payload();
        http::write(fSocket, request);
        Answer answer;
        http::read(fSocket, fBuffer, answer);
        return answer;
    }

private:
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
        auto post = [&](const std::string& body) { return client->Post(server.Guard().Token(), body); };
        Require(post(R"({"op": "select", "paragraphs": [2, 3, 4]})").result_int() == 200, "selecting failed");

        // The plain pass answers with a body as large as an edit's answer.
        const std::size_t preparedBytes = post(R"({"op": "type", "control": "with-next", "text": "3"})").body().size();
        PlainServer plain(std::string(preparedBytes, ' '));
        std::thread plainServing([&] { plain.Serve(); });
        auto plainClient = std::make_unique<Client>(plain.Port());

        double editSeconds = 0;
        double plainSeconds = 0;
        std::size_t replyBytes = 0;
        int value = 0;
        for (auto _ : state) {
            const std::string request =
                R"({"op": "type", "control": "with-next", "text": ")" + std::to_string(1 + value++ % 2) + "\"}";
            Stopwatch watch;
            const auto reply = post(request);
            const double edit = watch.Lap();
            const auto plainReply = plainClient->Post("", request);
            const double plainPass = watch.Lap();
            Require(reply.result_int() == 200 && reply.body().find("keep with next") != std::string::npos,
                    "the edit changed nothing");
            Require(plainReply.body().size() == preparedBytes, "the plain pass failed");
            replyBytes = reply.body().size();
            editSeconds += edit;
            plainSeconds += plainPass;
            state.SetIterationTime(edit);
        }
        state.counters["plain_s"] = benchmark::Counter(plainSeconds, benchmark::Counter::kAvgIterations);
        state.counters["ratio"] = editSeconds / plainSeconds;
        state.counters["reply_bytes"] = static_cast<double>(replyBytes);
        // The plain server's one connection ends with its client.
        plainClient.reset();
        plainServing.join();
        Require(session.Leftovers().empty(), "the session leaked");
    }
    fs::remove_all(folder);
}
BENCHMARK(ServeEdit)->Arg(12)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
