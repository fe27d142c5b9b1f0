// The game manager's connectivity probe: what counts as online, read from one small
// blocking request, against the fake client's table and against a real loopback server.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/z_game_mgr.h"
#include "platform/services/fake_http_client.h"
#include "platform/services/http_client_curl.h"

namespace {

constexpr const char* kMarker = "Example Domain";

TEST(ConnectivityProbe, AnswersFromTheFakeClient)
{
    // The marker starts at character 34 and ends at 48, well inside the 80 that are read.
    const std::string withMarker = "<!doctype html><html><head><title>Example Domain</title>";
    // Ninety spaces put the marker wholly beyond the 80 characters, so a page that does contain it
    // still reads as offline.
    const std::string markerTooLate = std::string(90, ' ') + "Example Domain";
    struct Case
    {
        const char* name;
        pm::FakeHttpClient::Answer answer;
        bool online;
    };
    // An answer gives the status and body, then a delay in seconds, then whether it never comes.
    // Most failing cases carry the marker within reach, so the status or the timing alone must
    // turn them down; 298 and 299 sit on either side of the upper limit.
    const Case cases[] = {
        {"a page with the marker", {200, withMarker}, true},
        {"status 298 still counts", {298, withMarker}, true},
        {"status 299 does not", {299, withMarker}, false},
        {"an error status", {404, withMarker}, false},
        {"a page without the marker", {200, "<html>captive portal</html>"}, false},
        {"the marker past the first 80 characters", {200, markerTooLate}, false},
        {"a page that never answers", {200, withMarker, 0, true}, false},
        {"an answer after the 5 s time-out", {200, withMarker, 6.0}, false},
        {"an answer within it", {200, withMarker, 4.0}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        pm::FakeHttpClient client;
        client.setAnswer("https://probe.example/", c.answer);
        // The probe works in two steps: the request gives the start of the page, or an empty
        // string on failure, and probeSaysOnline then looks for the marker in it.
        const std::string answer = ZGameMgr::GetHtmlFromUri(client, "https://probe.example/");
        EXPECT_EQ(ZGameMgr::probeSaysOnline(answer, kMarker), c.online);
        // Any answer at all is the whole 80-character buffer.
        EXPECT_TRUE(answer.empty() || answer.size() == 80) << answer.size();
    }
}

TEST(ConnectivityProbe, AShortPageFillsTheRestOfTheBufferWithZeroCharacters)
{
    // Two characters of page leave 78 of the 80 to be filled.
    const std::string answer = ZGameMgr::probeAnswer(200, "ok");
    ASSERT_EQ(answer.size(), 80u);
    EXPECT_EQ(answer.substr(0, 2), "ok");
    // The search starts at index 2, after "ok", and finds nothing only if every remaining
    // character is zero.
    EXPECT_EQ(answer.find_first_not_of('\0', 2), std::string::npos);
}

TEST(ConnectivityProbe, NoNetworkIsOfflineButAMalformedAddressReachesTheCaller)
{
    pm::FakeHttpClient client;
    client.setAnswer("https://probe.example/", {200, kMarker});
    client.setOffline(true);
    // Being offline gives the same empty string as a bad status, so callers need no separate case
    // for it.
    EXPECT_EQ(ZGameMgr::GetHtmlFromUri(client, "https://probe.example/"), "");
    // The client is still offline here, yet the bad address throws: it is not taken for a missing
    // network.
    EXPECT_THROW(ZGameMgr::GetHtmlFromUri(client, "probe.example without a scheme"), std::invalid_argument);
}

TEST(ConnectivityProbe, IsOneRequestOnTheBlockingForm)
{
    pm::FakeHttpClient client;
    client.setAnswer("https://probe.example/", {200, kMarker});
    (void)ZGameMgr::GetHtmlFromUri(client, "https://probe.example/");
    ASSERT_EQ(client.log().size(), 1u);
    EXPECT_TRUE(client.log()[0].blocking);
    // Nothing may be left waiting once the call returns, as the answer was already handed back.
    EXPECT_EQ(client.pending(), 0u);
}

// A real server on 127.0.0.1 and the desktop's libcurl client.
class LoopbackProbe : public ::testing::Test
{
protected:
    LoopbackProbe()
    {
        // The routes are added before the server starts to listen, so no request can arrive ahead
        // of them. This page is far longer than 80 characters, to show that cutting it short does
        // no harm.
        m_server.Get("/marker", [](const httplib::Request&, httplib::Response& res) {
            res.status = 200;
            res.set_content("<html><title>Example Domain</title>" + std::string(4000, 'x'), "text/html");
        });
        // This page has the marker in reach, so only its status of 299 can make it read as
        // offline.
        m_server.Get("/odd", [](const httplib::Request&, httplib::Response& res) {
            res.status = 299;
            res.set_content("<html><title>Example Domain</title>", "text/html");
        });
        // The reverse case: a good status, but a sign-in page without the marker, as a hotel
        // network might return.
        m_server.Get("/plain", [](const httplib::Request&, httplib::Response& res) {
            res.status = 200;
            res.set_content("<html><title>Sign in to the hotel network</title>", "text/html");
        });
        // Binding happens here and listening on the thread, so the port is known before any test
        // builds an address.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Waits at most about a second, 500 rounds of 2 ms. Running out of rounds is not an error
        // here, so the test itself asserts that the server is running.
        for (int i = 0; i < 500 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~LoopbackProbe() override
    {
        // Stopping comes first, since it makes the listening call return; without it the join
        // would wait forever. The join is needed too, because destroying a thread that is still
        // joinable ends the program.
        m_server.stop();
        m_thread.join();
    }
    std::string url(const char* page) const { return "http://127.0.0.1:" + std::to_string(m_port) + page; }

    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

TEST_F(LoopbackProbe, OnlyAPageWithTheMarkerAndAStatusFrom200To298ReadsAsOnline)
{
    ASSERT_TRUE(m_server.is_running());
    pm::CurlHttpClient client;
    EXPECT_TRUE(ZGameMgr::probeSaysOnline(ZGameMgr::GetHtmlFromUri(client, url("/marker")), kMarker));
    EXPECT_FALSE(ZGameMgr::probeSaysOnline(ZGameMgr::GetHtmlFromUri(client, url("/odd")), kMarker));
    EXPECT_EQ(ZGameMgr::GetHtmlFromUri(client, url("/odd")), "");
    EXPECT_FALSE(ZGameMgr::probeSaysOnline(ZGameMgr::GetHtmlFromUri(client, url("/plain")), kMarker));
    // No route has this path, so the server answers 404 and the page reads as empty.
    EXPECT_EQ(ZGameMgr::GetHtmlFromUri(client, url("/nothing-here")), "");
}

TEST(ReminderDelays, AreTheSevenMultiplesOfTheBaseDelayAndWrapAsThirtyTwoBitProducts)
{
    // From a base of 720 the first delay is a sixth, 120, and the others are 1, 4, 12, 20, 28 and
    // 34 times the base.
    EXPECT_EQ(ZGameMgr::reminderDelays(720), (std::array<int, 7>{120, 720, 2880, 8640, 14400, 20160, 24480}));
    // 34 × 100,000,000 does not fit in 32 bits: it wraps as the platform's int product does.
    EXPECT_EQ(ZGameMgr::reminderDelays(100000000)[6], static_cast<int>(3400000000u));
}

} // namespace
