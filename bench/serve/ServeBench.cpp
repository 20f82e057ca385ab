// An edit of the Keep Options page answered through the HTTP API of `vellix serve`: the
// session with the built plug-ins, its server on a free port of 127.0.0.1, and a client that
// types into Keep with Next as the page does and reads the whole answer (change report, panel,
// story rows and pages). The plain pass is the same request answered by a server that only
// sends back a prepared body of the same size: the loopback HTTP round trip the edit cannot
// beat.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "../keep/BenchStories.h"
#include "../keep/BenchTools.h"
#include "serve/ServeServer.h"
#include "stories/StoryFile.h"

namespace {

namespace fs = std::filesystem;
using keepbench::Require;
using keepbench::Stopwatch;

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
        server.WaitUntilServing();
        const httplib::Headers token = {{"X-Vellix-Token", server.Guard().Token()}};
        httplib::Client client("127.0.0.1", server.Port());
        auto post = [&](const std::string& body) {
            return client.Post("/api/command", token, body, "application/json");
        };
        Require(post(R"({"op": "select", "paragraphs": [2, 3, 4]})")->status == 200, "selecting failed");

        // The plain pass answers with a body as large as an edit's answer.
        std::string prepared(post(R"({"op": "type", "control": "with-next", "text": "3"})")->body.size(), ' ');
        httplib::Server plain;
        plain.Post("/api/command", [&](const httplib::Request&, httplib::Response& response) {
            response.set_content(prepared, "application/json");
        });
        const int plainPort = plain.bind_to_any_port("127.0.0.1");
        const Running plainServing([&] { plain.listen_after_bind(); }, [&] { plain.stop(); });
        while (!plain.is_running()) std::this_thread::yield();
        httplib::Client plainClient("127.0.0.1", plainPort);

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
            const auto plainReply = plainClient.Post("/api/command", request, "application/json");
            const double plainPass = watch.Lap();
            Require(reply && reply->status == 200 && reply->body.find("keep with next") != std::string::npos,
                    "the edit changed nothing");
            Require(plainReply && plainReply->body.size() == prepared.size(), "the plain pass failed");
            replyBytes = reply->body.size();
            editSeconds += edit;
            plainSeconds += plainPass;
            state.SetIterationTime(edit);
        }
        state.counters["plain_s"] = benchmark::Counter(plainSeconds, benchmark::Counter::kAvgIterations);
        state.counters["ratio"] = editSeconds / plainSeconds;
        state.counters["reply_bytes"] = static_cast<double>(replyBytes);
        Require(session.Leftovers().empty(), "the session leaked");
    }
    fs::remove_all(folder);
}
BENCHMARK(ServeEdit)->Arg(12)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
