// The driver steering the services' fakes: what a URL answers and when, the network going
// off and on, the log of links and requests in the dump, and all of it outliving a restart
// (the world outside the game does not restart with it) while requests in flight do not.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/scene/engine.h"
#include "platform/services/fake_services.h"
#include "platform/services/http_client.h"
#include "platform/services/http_client_curl.h"
#include "platform/services/reachability.h"
#include "platform/services/url_opener.h"
#include "support/driver_session.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test drives the game with a script passed to run(), which returns one JSON entry per
// reporting command (services, dump) and none for the others, so an index counts reports, not
// script lines. Between scripts the tests call the same engine's services directly, as game code
// would, and compare both views.
class DriverServices : public pm::test::DriverSession
{
protected:
    DriverServices() : DriverSession(pm::test::SessionOptions("driver_services").withoutDataFolder()) {}

    // The timeout decides which end a request meets: the tests shorten it to 1 to force a
    // time-out, and raise it to 60 so that it cannot cut off a slow answer.
    pm::HttpRequest request(std::string url, double timeout = 5)
    {
        pm::HttpRequest r;
        r.url = std::move(url);
        r.timeoutSeconds = timeout;
        return r;
    }
};

TEST_F(DriverServices, AnswersComeOnTheGamesClockAndTheDumpLogsThem)
{
    // The body runs to the end of its line with inner spaces kept, hence the 19 bytes logged
    // below, double space included. The trailing * matches any picture under that host.
    run("answer https://game.test/probe 200 after 0.5 body <html> marker  text\n"
        "answer https://game.test/odd 299 body odd\n"
        "answer https://cdn.test/* hang\n"
        "network carrier\n");
    pm::Engine& e = m_app->engine();
    EXPECT_EQ(pm::reachability(e).status(), pm::NetworkReachability::ReachableViaCarrierDataNetwork);
    std::optional<pm::HttpResponse> probe, odd, hang;
    // The optionals stay empty until a callback runs, so they show whether an answer came as well
    // as what it was.
    pm::httpClient(e).get(request("https://game.test/probe"), [&](const pm::HttpResponse& r) { probe = r; });
    pm::httpClient(e).get(request("https://game.test/odd"), [&](const pm::HttpResponse& r) { odd = r; });
    pm::httpClient(e).get(request("https://cdn.test/pic.png", 1),
                          [&](const pm::HttpResponse& r) { hang = r; });
    EXPECT_TRUE(pm::urlOpener(e).open("https://game.test/page?name=A%20B"));
    EXPECT_FALSE(pm::urlOpener(e).open("file:///etc/passwd"));

    // A request's first frame only starts it; then 30 frames of the 0.5 s delay, 60 of the 1 s time-out.
    const auto early = run("frames 30\nservices\n");
    // One starting frame plus 29 of the delay have run, so the answer is due on the very next
    // frame.
    EXPECT_FALSE(probe);
    ASSERT_TRUE(odd);
    // A 299 is delivered as a normal answer with no error, yet isSuccess rejects it: success is
    // narrower than the whole 2xx range.
    EXPECT_EQ(odd->status, 299);
    EXPECT_FALSE(pm::isSuccess(*odd));
    EXPECT_EQ(early[0]["services"]["requests"][0]["state"], "pending");

    const auto later = run("frames 1\nservices\nframes 30\ndump\n");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->body, "<html> marker  text");
    EXPECT_TRUE(hang);
    EXPECT_EQ(hang->error, pm::HttpError::TimedOut);

    // Entry 0 is the services report, entry 1 the dump.
    const json& s = later[1]["dump"]["services"];
    EXPECT_EQ(s["network"], "ReachableViaCarrierDataNetwork");
    EXPECT_EQ(s["opened"], json::parse(R"([{"url":"https://game.test/page?name=A%20B","accepted":true},
                                           {"url":"file:///etc/passwd","accepted":false}])"));
    // Requests are listed in the order they were made, not answered. A time-out also counts as
    // "answered", with status 0 and no bytes.
    EXPECT_EQ(s["requests"], json::parse(R"([
        {"url":"https://game.test/probe","blocking":false,"state":"answered","status":200,"error":"none","bytes":19},
        {"url":"https://game.test/odd","blocking":false,"state":"answered","status":299,"error":"none","bytes":3},
        {"url":"https://cdn.test/pic.png","blocking":false,"state":"answered","status":0,"error":"timed-out","bytes":0}])"));
    EXPECT_TRUE(later[1]["dump"].contains("objects")) << "the dump keeps its other fields";
}

TEST_F(DriverServices, TheNetworkAndAnswersOutliveARestartAndRequestsInFlightDoNot)
{
    run("answer https://game.test/probe 200 body up\nanswer https://game.test/slow 200 after 10\nnetwork "
        "off\n");
    pm::Engine& e = m_app->engine();
    EXPECT_EQ(pm::reachability(e).status(), pm::NetworkReachability::NotReachable);
    // Being offline wins over the scripted 200.
    EXPECT_EQ(pm::httpClient(e).getBlocking(request("https://game.test/probe")).error,
              pm::HttpError::Connection);
    bool called = false;
    pm::httpClient(e).get(request("https://game.test/slow", 60),
                          [&](const pm::HttpResponse&) { called = true; });

    // 1200 frames are 20 s, twice the slow answer's delay and well inside the 60 s timeout, so a
    // surviving request would have called back by now.
    run("network on\nrestart\nframes 1200\n");
    EXPECT_FALSE(called) << "the request died with the game that made it";
    pm::Engine& again = m_app->engine();
    EXPECT_EQ(pm::reachability(again).status(), pm::NetworkReachability::ReachableViaLocalAreaNetwork);
    const pm::HttpResponse up = pm::httpClient(again).getBlocking(request("https://game.test/probe"));
    EXPECT_EQ(up.status, 200);
    EXPECT_EQ(up.body, "up");

    // The report is taken before the blocking request below, which is therefore not among its
    // three entries. With its answer removed, the URL fails as a connection error even though the
    // network is on.
    const json s = run("answer https://game.test/probe none\nservices\n")[0]["services"];
    EXPECT_EQ(pm::httpClient(m_app->engine()).getBlocking(request("https://game.test/probe")).error,
              pm::HttpError::Connection);
    // The log spans the restart: the offline failure, the request cut off, then the success after
    // it. The size is asserted first because the indexing below relies on it.
    ASSERT_EQ(s["requests"].size(), 3u);
    EXPECT_EQ(s["requests"][0]["blocking"], true);
    EXPECT_EQ(s["requests"][0]["error"], "connection");
    EXPECT_EQ(s["requests"][1]["state"], "cancelled");
    EXPECT_EQ(s["requests"][2]["status"], 200);
}

TEST(GameServices, HeadlessRunsGetTheFakesAndTheWindowedGameTheRealOnes)
{
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("pm_game_services_" + std::to_string(::getpid()));
    for (const bool desktop : {false, true})
    {
        SCOPED_TRACE(desktop ? "desktop" : "headless");
        AppOptions options;
        options.dataDir = dir;
        options.assetsDir = pm::test::shippedAssetsDir();
        options.desktopServices = desktop;
        GameApp app(options);
        std::string error;
        ASSERT_TRUE(app.boot(error)) << error;
        pm::HttpClient& http = pm::httpClient(app.engine());
        EXPECT_EQ(app.fakes() == nullptr, desktop);
        // A pointer dynamic_cast yields null on a mismatch, so each line checks both that the
        // expected client is there and that the other is not.
        EXPECT_EQ(dynamic_cast<pm::CurlHttpClient*>(&http) != nullptr, desktop);
        EXPECT_EQ(dynamic_cast<pm::FakeHttpClient*>(&http) != nullptr, !desktop);
        if (!desktop)
        {
            // It must be the very same object, or answers set on the fakes would never reach the
            // game's requests.
            EXPECT_EQ(&http, app.fakes()->http.get());
        }
    }
    // Each app is destroyed at the end of its pass, so none is still using the folder here.
    fs::remove_all(dir);
}

} // namespace
