// The libcurl HTTP client against a loopback server: status and body of a 200 page, 299 and
// 404 read as failures, a page that takes its time arrives later while frames go on, a
// hanging page ends at its time-out, the blocking form and its body cap, cancelling, and a
// client closed with requests in flight.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "loopback_server.h"
#include "platform/scene/engine.h"
#include "platform/services/http_client.h"
#include "platform/services/http_client_curl.h"

namespace {

using namespace std::chrono_literals;

class CurlHttpTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_server.running()); }

    // Polls (as the frame loop would) until `answer` is set; bounded so a fault fails, not hangs.
    void pollUntil(pm::HttpClient& client, const std::optional<pm::HttpResponse>& answer)
    {
        const auto giveUp = std::chrono::steady_clock::now() + 15s;
        while (!answer && std::chrono::steady_clock::now() < giveUp)
        {
            client.poll(0.005);
            std::this_thread::sleep_for(5ms);
        }
    }

    pm::HttpRequest request(const std::string& path, double timeout = 10)
    {
        pm::HttpRequest r;
        r.url = m_server.url(path);
        r.timeoutSeconds = timeout;
        return r;
    }

    LoopbackServer m_server;
};

TEST_F(CurlHttpTest, AnswersCarryStatusAndBodyAndOnly200To298IsSuccess)
{
    struct Case
    {
        const char* path;
        int status;
        const char* body;
        bool success;
    };
    const Case cases[] = {
        {"/ok", 200, "hello from the loopback", true},
        {"/odd", 299, "odd", false},
        {"/missing", 404, "not here", false},
    };
    pm::CurlHttpClient client;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        std::optional<pm::HttpResponse> answer;
        const std::thread::id mainThread = std::this_thread::get_id();
        std::thread::id ranOn;
        client.get(request(c.path), [&](const pm::HttpResponse& r) {
            answer = r;
            ranOn = std::this_thread::get_id();
        });
        pollUntil(client, answer);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->error, pm::HttpError::None) << answer->message;
        EXPECT_EQ(answer->status, c.status);
        EXPECT_EQ(answer->body, c.body);
        EXPECT_EQ(pm::isSuccess(*answer), c.success);
        EXPECT_EQ(ranOn, mainThread);
        EXPECT_EQ(client.pending(), 0u);

        const pm::HttpResponse blocking = client.getBlocking(request(c.path, 5));
        EXPECT_EQ(blocking.status, c.status);
        EXPECT_EQ(blocking.body, c.body);
        EXPECT_EQ(pm::isSuccess(blocking), c.success);
    }
}

TEST_F(CurlHttpTest, AnswerArrivesAtTheEndOfALaterFrameWhileFramesGoOn)
{
    pm::Engine engine;
    pm::HttpClient& client = pm::installHttpClient(engine, std::make_shared<pm::CurlHttpClient>());
    std::optional<pm::HttpResponse> answer;
    std::thread::id ranOn;
    bool duringFrameEnd = false;
    int framesBefore = 0;
    client.get(request("/gated"), [&](const pm::HttpResponse& r) {
        answer = r;
        ranOn = std::this_thread::get_id();
        // Handed over inside a frame (its end): the frame counter has not moved past it yet.
        duringFrameEnd = engine.time().frameCount() == framesBefore + 1;
    });
    ASSERT_TRUE(m_server.waitGatedArrived());

    // The server holds the answer: frames run on and see nothing yet.
    engine.runFrames(30);
    EXPECT_FALSE(answer);
    EXPECT_EQ(client.pending(), 1u);

    m_server.openGate();
    const auto giveUp = std::chrono::steady_clock::now() + 15s;
    while (!answer && std::chrono::steady_clock::now() < giveUp)
    {
        framesBefore = static_cast<int>(engine.time().frameCount());
        engine.step();
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "worth the wait");
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(duringFrameEnd);
}

TEST_F(CurlHttpTest, HangingPageEndsAtItsTimeOut)
{
    pm::CurlHttpClient client;
    std::optional<pm::HttpResponse> answer;
    client.get(request("/hang", 0.3), [&](const pm::HttpResponse& r) { answer = r; });
    pollUntil(client, answer);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, pm::HttpError::TimedOut) << answer->message;
    EXPECT_EQ(answer->status, 0);
    EXPECT_FALSE(pm::isSuccess(*answer));
    EXPECT_EQ(client.pending(), 0u) << "the time-out ends the request";

    const pm::HttpResponse blocking = client.getBlocking(request("/hang", 0.3));
    EXPECT_EQ(blocking.error, pm::HttpError::TimedOut);
    EXPECT_FALSE(pm::isSuccess(blocking));
}

TEST_F(CurlHttpTest, SlowPageArrivesWithinItsTimeOutWhileFramesRunAndFailsPastIt)
{
    pm::CurlHttpClient client;
    const pm::HttpResponse inTime = client.getBlocking(request("/slow", 5));
    EXPECT_EQ(inTime.status, 200);
    EXPECT_EQ(inTime.body, "slow but sure");
    const pm::HttpResponse tooSlow = client.getBlocking(request("/slow", 0.1));
    EXPECT_EQ(tooSlow.error, pm::HttpError::TimedOut) << tooSlow.message;
    EXPECT_FALSE(pm::isSuccess(tooSlow));

    // Asked from the frame loop, the same page leaves the frames running while it comes: a
    // frame that waited for it would make this a frame or two, not dozens.
    pm::Engine engine;
    pm::HttpClient& http = pm::installHttpClient(engine, std::make_shared<pm::CurlHttpClient>());
    std::optional<pm::HttpResponse> answer;
    http.get(request("/slow", 5), [&](const pm::HttpResponse& r) { answer = r; });
    int frames = 0;
    const auto giveUp = std::chrono::steady_clock::now() + 15s;
    while (!answer && std::chrono::steady_clock::now() < giveUp)
    {
        engine.step();
        ++frames;
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "slow but sure");
    EXPECT_GT(frames, 20);
}

TEST_F(CurlHttpTest, BlockingFormReadsAtMostTheBodyCap)
{
    pm::CurlHttpClient client;
    pm::HttpRequest r = request("/ok", 5);
    r.maxBodyBytes = 5;
    const pm::HttpResponse answer = client.getBlocking(r);
    EXPECT_EQ(answer.error, pm::HttpError::None) << answer.message;
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "hello");
    EXPECT_TRUE(pm::isSuccess(answer));
}

TEST_F(CurlHttpTest, FailuresBeforeAnyAnswer)
{
    pm::CurlHttpClient client;
    // A port nobody listens on: bind a socket to a free port, then close it without listening.
    int closedPort = 0;
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
        closedPort = ntohs(addr.sin_port);
        ::close(fd);
    }
    pm::HttpRequest refused;
    refused.url = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
    refused.timeoutSeconds = 5;
    EXPECT_EQ(client.getBlocking(refused).error, pm::HttpError::Connection);

    pm::HttpRequest file;
    file.url = "file:///etc/passwd";
    EXPECT_EQ(client.getBlocking(file).error, pm::HttpError::BadUrl);
    std::optional<pm::HttpResponse> answer;
    client.get(file, [&](const pm::HttpResponse& r) { answer = r; });
    pollUntil(client, answer);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, pm::HttpError::BadUrl);
}

TEST_F(CurlHttpTest, CancelledRequestNeverCallsBack)
{
    pm::CurlHttpClient client;
    bool cancelledRan = false;
    std::optional<pm::HttpResponse> later;
    const pm::HttpRequestId id =
        client.get(request("/ok"), [&](const pm::HttpResponse&) { cancelledRan = true; });
    client.cancel(id);
    EXPECT_EQ(client.pending(), 0u);
    // A request after it, to the same page, still arrives: by then the cancelled one is settled.
    client.get(request("/ok"), [&](const pm::HttpResponse& r) { later = r; });
    pollUntil(client, later);
    ASSERT_TRUE(later);
    EXPECT_FALSE(cancelledRan);
}

TEST_F(CurlHttpTest, ClosingWithRequestsInFlightCancelsThem)
{
    bool called = false;
    {
        pm::Engine engine;
        pm::HttpClient& client = pm::installHttpClient(engine, std::make_shared<pm::CurlHttpClient>());
        for (int i = 0; i < 3; ++i)
            client.get(request("/hang", 60), [&](const pm::HttpResponse&) { called = true; });
        client.get(request("/gated", 60), [&](const pm::HttpResponse&) { called = true; });
        ASSERT_TRUE(m_server.waitGatedArrived());
        engine.runFrames(2);
        EXPECT_EQ(client.pending(), 4u);
    } // the engine and its client close here; a hang would stop the test at its time limit
    EXPECT_FALSE(called);
}

} // namespace
