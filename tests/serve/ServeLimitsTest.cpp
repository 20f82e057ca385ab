// What a slow, idle, greedy or too many clients can do to `vellix serve`: hold a connection
// each, for a bounded time, and never the server. The deadlines are made short here so that
// each test ends within seconds; the sizes are the server's own.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "HttpTestClient.h"
#include "ServeFixture.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using vxtest::HttpRequestText;
using vxtest::HttpTestClient;
using vxtest::kToken;

class ServeLimits : public vxtest::ServeApiTest {
protected:
    std::string TokenHeader() const { return std::string("X-Vellix-Token: ") + kToken; }

    // The time one normal request takes to be answered, on a connection of its own.
    std::chrono::milliseconds TimedState() {
        const auto start = Clock::now();
        const auto reply = Get("/api/state", {TokenHeader()});
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        EXPECT_TRUE(reply && reply->status == 200);
        return took;
    }
};

std::vector<std::unique_ptr<HttpTestClient>> Connect(int port, int count) {
    std::vector<std::unique_ptr<HttpTestClient>> clients;
    for (int i = 0; i < count; ++i) {
        clients.push_back(std::make_unique<HttpTestClient>(port));
        if (!clients.back()->Connected()) ADD_FAILURE() << "connection " << i + 1 << " of " << count << " failed";
    }
    return clients;
}

// How many of the clients the server has closed by the time given.
std::size_t ClosedBy(const std::vector<std::unique_ptr<HttpTestClient>>& clients, Clock::time_point by) {
    std::size_t closed = 0;
    for (const auto& client : clients) {
        const auto left = std::max(Clock::duration::zero(), by - Clock::now());
        closed += client->ClosedWithin(std::chrono::duration_cast<std::chrono::milliseconds>(left)) ? 1 : 0;
    }
    return closed;
}

// 500 connections whose headers drip a byte at a time and 500 that send nothing: a normal
// request beside them is answered at once, the dripping ones are closed at the request
// deadline however they drip, and the idle ones at their own.
TEST_F(ServeLimits, ANormalRequestIsAnsweredAtOnceBeside1000SlowConnections) {
    vellix::ServeLimits limits;
    limits.request = 1s;
    limits.idle = 4s;
    Start(std::nullopt, limits);
    if (server->ConnectionLimit() < 1100) {
        GTEST_SKIP() << "the process may hold only " << server->ConnectionLimit() << " connections";
    }
    auto dripping = Connect(server->Port(), 500);
    auto idle = Connect(server->Port(), 500);
    const auto opened = Clock::now();
    for (const auto& client : dripping) client->Send("GET /api/state HTTP/1.1\r\nHost: 127.0.0.1");
    // Taking a burst of a thousand connections at once costs the server some 50 ms, once;
    // an answer after it has taken them all.
    TimedState();

    std::chrono::milliseconds slowest{0};
    for (int round = 0; round < 10; ++round) {
        for (const auto& client : dripping) client->Send("1");
        slowest = std::max(slowest, TimedState());
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_LT(slowest.count(), 100) << "the slowest of 10 normal requests took " << slowest.count() << " ms";

    EXPECT_EQ(ClosedBy(dripping, opened + limits.request + 1500ms), dripping.size());
    EXPECT_EQ(ClosedBy(idle, Clock::now()), 0u) << "idle connections were closed before their time";
    EXPECT_EQ(ClosedBy(idle, opened + limits.idle + 2s), idle.size());
    EXPECT_LT(TimedState().count(), 100);
}

// One connection more than the limit is told so and closed; once one ends, another is
// served.
TEST_F(ServeLimits, AConnectionPastTheLimitIsToldSoAndClosed) {
    vellix::ServeLimits limits;
    limits.connections = 3;
    Start(std::nullopt, limits);
    auto held = Connect(server->Port(), 3);
    // Answered, so the server holds each of them.
    for (const auto& client : held) {
        ASSERT_TRUE(client->Send(HttpRequestText("GET", "/api/state", Own(), {TokenHeader()})));
        ASSERT_TRUE(client->Read());
    }
    HttpTestClient past(server->Port());
    const auto refused = past.Read(2s);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    EXPECT_NE(refused->Json().value("error", "").find("as many connections as it may"), std::string::npos);
    EXPECT_TRUE(past.ClosedWithin(1s));

    held.pop_back();
    std::optional<vxtest::HttpReply> served;
    for (const auto until = Clock::now() + 2s; Clock::now() < until && !(served && served->status == 200);) {
        served = Get("/api/state", {TokenHeader()});
    }
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200) << "no connection was served after one of the three ended";
}

// A client that asks for answers and reads none of them holds its connection until the
// answer deadline and no longer: the server then drops it, with what it had not yet sent,
// and goes on serving others. The other deadlines are far off, so that only this one can
// end the connection.
TEST_F(ServeLimits, AnAnswerNotReadIsDroppedAtItsDeadline) {
    folder = std::filesystem::temp_directory_path() / ("vellix-serve-unread-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    nlohmann::json story = {{"name", "Unread"}, {"paragraphs", nlohmann::json::array()}};
    for (int number = 1; number <= 500; ++number) story["paragraphs"].push_back({{"text", std::string(240, 'w')}});
    std::ofstream(folder / "unread.json") << story.dump();
    vellix::ServeLimits limits;
    limits.answer = 500ms;
    limits.idle = 60s;
    limits.request = 60s;
    Start(folder / "unread.json", limits);

    // Some 19 MB of answers asked for at once: far more than the sockets' buffers hold.
    HttpTestClient unread(server->Port());
    std::string asked;
    for (int i = 0; i < 100; ++i) asked += HttpRequestText("GET", "/api/rows?from=1&to=500", Own(), {TokenHeader()});
    ASSERT_TRUE(unread.Send(asked));
    // A second past the deadline; the answers filled the buffers long before it.
    std::this_thread::sleep_for(1500ms);
    EXPECT_LT(TimedState().count(), 100) << "a client that reads nothing held up another";
    EXPECT_TRUE(unread.ClosedWithin(2s)) << "the answer that was not read kept its connection";
}

long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Headers that never end are refused once they pass the limit, and none of what came is
// kept: the server reads on into a small buffer until the connection closes.
TEST_F(ServeLimits, EndlessHeadersAreRefusedEarlyAndNotKept) {
    Start();
    HttpTestClient client(server->Port());
    ASSERT_TRUE(client.Send("GET /api/state HTTP/1.1\r\nHost: " + Own() + "\r\n"));
    const std::string piece = "X-Padding: " + std::string(1u << 20, 'x');
    const long before = PeakResidentKilobytes();
    std::size_t sent = 0;
    pollfd answered{client.Descriptor(), POLLIN, 0};
    while (sent < (50u << 20) && ::poll(&answered, 1, 0) == 0 && client.Send(piece)) sent += piece.size();
    const auto reply = client.Read(5s);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 431);
    EXPECT_LT(sent, 8u << 20) << "the server read " << sent << " bytes of headers before it refused them";
    EXPECT_LT(PeakResidentKilobytes() - before, 8 * 1024) << "the process grew by kilobytes";
}

}  // namespace
