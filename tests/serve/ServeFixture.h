// vellix serve in process for the tests: the session with the built plug-ins, its server on a
// free port of 127.0.0.1 on a thread of its own, and requests sent on sockets of their own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "HttpTestClient.h"
#include "serve/ServeServer.h"
#include "stories/StoryFile.h"
#include "vx/WBaseResourceAccess.h"

namespace vxtest {

inline constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

inline vellix::SessionOptions Options(const std::optional<std::filesystem::path>& story = std::nullopt) {
    vellix::SessionOptions options;
    options.plugInFolder = VX_PLUGIN_DIR;
    options.storyFile = story;
    return options;
}

class ServeApiTest : public testing::Test {
protected:
    void Start(const std::optional<std::filesystem::path>& story = std::nullopt, const vellix::ServeLimits& limits = {},
               const vellix::StoryLimits& storyLimits = vellix::ServedStoryLimits()) {
        session = std::make_unique<vellix::ServeSession>(Options(story), storyLimits);
        server = std::make_unique<vellix::ServeServer>(*session, "127.0.0.1", 0, kToken, limits);
        serving = std::thread([this] { server->Run(); });
    }

    void TearDown() override {
        if (server) {
            server->Stop();
            serving.join();
            // Nothing the requests made outlives them, by the host's own accounting.
            EXPECT_EQ(session->Leftovers(), "");
        }
        server.reset();
        session.reset();
        EXPECT_EQ(vx::OpenResourceAccesses(), 0u);
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    // "127.0.0.1:PORT", the server's own Host.
    std::string Own() const { return "127.0.0.1:" + std::to_string(server->Port()); }

    // One request on a connection of its own; null when no whole answer came.
    std::optional<HttpReply> Exchange(const std::string& request) {
        HttpTestClient client(server->Port());
        if (!client.Connected() || !client.Send(request)) return std::nullopt;
        return client.Read();
    }

    std::optional<HttpReply> Get(const std::string& path, std::vector<std::string> headers = {}) {
        return Exchange(HttpRequestText("GET", path, Own(), headers));
    }

    // Runs one operation with the token, in the window named (none when empty); the reply's
    // JSON and status.
    std::pair<int, nlohmann::json> Command(const nlohmann::json& request, const std::string& window = "") {
        std::vector<std::string> headers = {std::string("X-Vellix-Token: ") + kToken, "Content-Type: application/json"};
        if (!window.empty()) headers.push_back("X-Vellix-Window: " + window);
        const auto reply = Exchange(HttpRequestText("POST", "/api/command", Own(), headers, request.dump()));
        if (!reply) return {0, nlohmann::json()};
        return {reply->status, reply->Json()};
    }

    // A GET of the API with the token, in the window named; the reply's JSON and status.
    std::pair<int, nlohmann::json> Read(const std::string& path, const std::string& window = "") {
        std::vector<std::string> headers = {std::string("X-Vellix-Token: ") + kToken};
        if (!window.empty()) headers.push_back("X-Vellix-Window: " + window);
        const auto reply = Get(path, headers);
        if (!reply) return {0, nlohmann::json()};
        return {reply->status, reply->Json()};
    }

    // Paragraph rows `first` to `last`, from 1.
    nlohmann::json Rows(int first, int last) {
        return Read("/api/rows?from=" + std::to_string(first) + "&to=" + std::to_string(last)).second.at("rows");
    }

    // Pages `first` to `last`, from 1.
    nlohmann::json Pages(int first, int last) {
        return Read("/api/pages?from=" + std::to_string(first) + "&to=" + std::to_string(last)).second.at("pages");
    }

    std::filesystem::path SampleStoryFile() {
        folder = std::filesystem::temp_directory_path() / ("vellix-serve-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / "story.json";
        vellix::WriteStoryFile(file, vellix::SampleStory());
        return file;
    }

    std::unique_ptr<vellix::ServeSession> session;
    std::unique_ptr<vellix::ServeServer> server;
    std::thread serving;
    std::filesystem::path folder;
};

// In a row's texts, {own} stands for the server's own host and {token} for the run's token.
inline std::string Filled(std::string text, const std::string& own) {
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{own}", own}, {"{token}", kToken}}) {
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), value);
    }
    return text;
}

}  // namespace vxtest
