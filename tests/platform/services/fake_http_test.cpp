// The recording HTTP fake the driver and the game's tests use: answers from its table on the
// engine's clock, delays and hangs ending exactly at the time-out, no answer in the frame a
// request was made, the log of how each request ended, and the engine's end-of-frame pump.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/scene/engine.h"
#include "platform/services/fake_http_client.h"

namespace {

using pm::FakeHttpClient;
using pm::HttpError;
using pm::HttpRequest;
using pm::HttpResponse;

// Drives the fake by hand, one poll of kFrame seconds at a time, and at the end through engines
// that poll it as each frame ends. A request goes from get() into the pending ones, ages with the
// polls until it is answered, times out or is cancelled, and leaves its outcome in the log. The
// first poll after get() only starts it, so an expected count is one more than the frames of
// delay. Blocking requests use the same table without any poll.
constexpr double kFrame = 1.0 / 60.0;

HttpRequest req(std::string url, double timeout = 5)
{
    HttpRequest r;
    r.url = std::move(url);
    r.timeoutSeconds = timeout;
    return r;
}

// Polls a frame at a time until `answer` is set; the number of polls it took (or -1).
int framesUntil(FakeHttpClient& http, const std::optional<HttpResponse>& answer, int limit = 10000)
{
    // Polling comes before the test, so the count starts at 1 and a request answered without delay
    // gives 2. The default limit is about 167 seconds of the fake's time, far past the 5-second
    // time-out that req() sets.
    for (int i = 1; i <= limit; ++i)
    {
        http.poll(kFrame);
        if (answer) return i;
    }
    return -1;
}

TEST(FakeHttp, TableAnswersAndFailuresAsTheDesktopWouldGiveThem)
{
    FakeHttpClient http;
    http.setAnswer("http://game.test/ok", {200, "fine"});
    http.setAnswer("http://game.test/odd", {299, "odd"});
    http.setAnswer("http://game.test/missing", {404, "gone"});
    // The star stands for any ending. The special file matches this pattern as well, yet its own
    // entry is the one that answers.
    http.setAnswer("http://cdn.test/*", {200, "any file"});
    http.setAnswer("http://cdn.test/special", {201, "exact"});
    struct Case
    {
        const char* url;
        int status;
        HttpError error;
        const char* body;
        bool success;
    };
    // A status outside the success range is still an answer, with error None and its body kept.
    // Status 0 means that no answer came: an address missing from the table reads as a failed
    // connection, while another scheme or a space in the address is a bad URL.
    const Case cases[] = {
        {"http://game.test/ok", 200, HttpError::None, "fine", true},
        {"http://game.test/odd", 299, HttpError::None, "odd", false},
        {"http://game.test/missing", 404, HttpError::None, "gone", false},
        {"http://game.test/elsewhere", 0, HttpError::Connection, "", false},
        {"http://cdn.test/a/b.png", 200, HttpError::None, "any file", true},
        {"http://cdn.test/special", 201, HttpError::None, "exact", true},
        {"ftp://game.test/ok", 0, HttpError::BadUrl, "", false},
        {"http://game.test/o k", 0, HttpError::BadUrl, "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        std::optional<HttpResponse> answer;
        http.get(req(c.url), [&](const HttpResponse& r) { answer = r; });
        // This holds for bad URLs too: they fail through the callback in a later poll, not inside
        // get().
        EXPECT_EQ(framesUntil(http, answer), 2) << "answered in the frame after the request";
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status);
        EXPECT_EQ(answer->error, c.error);
        EXPECT_EQ(answer->body, c.body);
        EXPECT_EQ(pm::isSuccess(*answer), c.success);

        const HttpResponse blocking = http.getBlocking(req(c.url));
        EXPECT_EQ(blocking.status, c.status);
        EXPECT_EQ(blocking.error, c.error);
    }
    EXPECT_EQ(http.pending(), 0u);
}

TEST(FakeHttp, DelaysAndHangsEndOnTheClockTheyAreGiven)
{
    FakeHttpClient http;
    // The third value is the delay in seconds; the fourth, on the next line, makes the page hang.
    http.setAnswer("http://game.test/slow", {200, "late", 0.5});
    http.setAnswer("http://game.test/hang", {200, "never", 0, true});

    std::optional<HttpResponse> slow, tooSlow, hang;
    http.get(req("http://game.test/slow", 5), [&](const HttpResponse& r) { slow = r; });
    // The same page as above, but its 0.25 s time-out comes before the 0.5 s delay is over.
    http.get(req("http://game.test/slow", 0.25), [&](const HttpResponse& r) { tooSlow = r; });
    http.get(req("http://game.test/hang", 1), [&](const HttpResponse& r) { hang = r; });
    EXPECT_EQ(http.pending(), 3u);

    // The first poll starts them; then 15 frames is the 0.25 s time-out, 30 the delay, 60 the hang's.
    int frame = 0;
    std::vector<int> endedAt(3, -1);
    while (frame < 200 && (!slow || !tooSlow || !hang))
    {
        http.poll(kFrame);
        ++frame;
        // The test for a negative value keeps the first frame in which each answer was seen, as
        // the loop runs on for the others.
        if (slow && endedAt[0] < 0) endedAt[0] = frame;
        if (tooSlow && endedAt[1] < 0) endedAt[1] = frame;
        if (hang && endedAt[2] < 0) endedAt[2] = frame;
    }
    // In the order slow, tooSlow, hang: 1 + 30, 1 + 15 and 1 + 60. The counts are exact, so adding
    // up sixtieths of a second must not cost a frame through rounding.
    EXPECT_EQ(endedAt, (std::vector<int>{31, 16, 61}));
    ASSERT_TRUE(slow && tooSlow && hang);
    EXPECT_EQ(slow->status, 200);
    EXPECT_EQ(slow->body, "late");
    EXPECT_EQ(tooSlow->error, HttpError::TimedOut);
    EXPECT_EQ(tooSlow->status, 0);
    EXPECT_EQ(hang->error, HttpError::TimedOut);
    EXPECT_EQ(http.pending(), 0u);

    // The blocking form never sleeps: a hang is its time-out at once.
    EXPECT_EQ(http.getBlocking(req("http://game.test/hang", 5)).error, HttpError::TimedOut);
    // The delay of 0.5 s lies between the two time-outs, so 0.4 fails and 0.6 brings the page.
    EXPECT_EQ(http.getBlocking(req("http://game.test/slow", 0.4)).error, HttpError::TimedOut);
    EXPECT_EQ(http.getBlocking(req("http://game.test/slow", 0.6)).body, "late");
}

TEST(FakeHttp, OfflineFailsEveryRequestIncludingOnesInFlight)
{
    FakeHttpClient http;
    http.setAnswer("http://game.test/slow", {200, "late", 0.5});
    std::optional<HttpResponse> inFlight;
    http.get(req("http://game.test/slow"), [&](const HttpResponse& r) { inFlight = r; });
    // One poll starts the request, so it is under way, with most of its delay left, when the
    // connection goes.
    http.poll(kFrame);
    http.setOffline(true);
    // The very next poll fails it; the rest of the delay is not waited for.
    EXPECT_EQ(framesUntil(http, inFlight), 1);
    ASSERT_TRUE(inFlight);
    EXPECT_EQ(inFlight->error, HttpError::Connection);
    EXPECT_EQ(http.getBlocking(req("http://game.test/slow")).error, HttpError::Connection);
    http.setOffline(false);
    // Going offline leaves the table alone, so the same page answers again.
    EXPECT_EQ(http.getBlocking(req("http://game.test/slow")).body, "late");
}

TEST(FakeHttp, CancelledAndClosedRequestsNeverCallBackAndTheLogSaysHowEachEnded)
{
    FakeHttpClient http;
    http.setAnswer("http://game.test/ok", {200, "fine"});
    http.setAnswer("http://game.test/hang", {200, "", 0, true});
    int calls = 0;
    std::optional<HttpResponse> chained;
    // A callback may start the next request; an earlier callback may cancel a later one due in the same poll.
    pm::HttpRequestId second = 0;
    http.get(req("http://game.test/ok"), [&](const HttpResponse&) {
        ++calls;
        // Cancelling and asking from inside a callback changes the fake's requests while poll() is
        // still handing answers over.
        http.cancel(second);
        http.get(req("http://game.test/ok"), [&](const HttpResponse& r) { chained = r; });
    });
    second = http.get(req("http://game.test/ok"), [&](const HttpResponse&) { ++calls; });
    http.get(req("http://game.test/hang", 60), [&](const HttpResponse&) { ++calls; });
    http.poll(kFrame);
    http.poll(kFrame);
    // Both plain requests were due in the second poll; the first one's callback cancelled the
    // second, so only one call is counted.
    EXPECT_EQ(calls, 1);
    // The chained request is treated like any other: it is not answered in the poll that made it
    // and needs two more.
    EXPECT_EQ(framesUntil(http, chained), 2);
    EXPECT_EQ(http.pending(), 1u);

    http.cancelAll(); // the game closes
    EXPECT_EQ(http.pending(), 0u);
    // 4000 frames are about 67 seconds, past the hanging request's 60-second time-out, so it would
    // have called back by now if it were still alive.
    for (int i = 0; i < 4000; ++i)
        http.poll(kFrame);
    EXPECT_EQ(calls, 1);

    using S = FakeHttpClient::State;
    const auto& log = http.log();
    // The log follows the order of asking: the first request, the cancelled second, the hang, then
    // the chained one made inside the callback.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].state, S::Answered);
    EXPECT_EQ(log[0].response.status, 200);
    EXPECT_EQ(log[1].state, S::Cancelled);
    EXPECT_EQ(log[2].state, S::Cancelled);
    EXPECT_EQ(log[2].url, "http://game.test/hang");
    EXPECT_EQ(log[3].state, S::Answered);
    EXPECT_FALSE(log[3].blocking);
}

TEST(FakeHttp, TheEngineHandsAnswersOverAtTheEndOfAFrame)
{
    pm::Engine engine;
    auto fake = std::make_shared<FakeHttpClient>();
    fake->setAnswer("http://game.test/slow", {200, "late", 0.5});
    pm::HttpClient& http = pm::installHttpClient(engine, fake);
    EXPECT_EQ(&pm::httpClient(engine), &http);

    std::optional<HttpResponse> answer;
    int answeredInFrame = -1;
    http.get(req("http://game.test/slow"), [&](const HttpResponse& r) {
        answer = r;
        answeredInFrame = static_cast<int>(engine.time().frameCount());
    });
    // The first frame starts the request and the other 29 make about 0.483 s, just short of the
    // delay; frame 31 completes it.
    engine.runFrames(30);
    EXPECT_FALSE(answer);
    engine.runFrames(1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "late");
    // The frame number seen by the callback is still the current one afterwards, so the answer
    // came within that last frame.
    EXPECT_EQ(answeredInFrame, static_cast<int>(engine.time().frameCount()));

    // With nothing installed, the fake comes on first use and is pumped just the same.
    pm::Engine bare;
    // A cast to a pointer gives null for another kind of client, which the assertion below catches
    // before it is used.
    auto* installed = dynamic_cast<FakeHttpClient*>(&pm::httpClient(bare));
    ASSERT_NE(installed, nullptr);
    installed->setAnswer("http://game.test/ok", {200, "fine"});
    std::optional<HttpResponse> second;
    installed->get(req("http://game.test/ok"), [&](const HttpResponse& r) { second = r; });
    // One frame to start the request and one to answer it, with no poll called by the test.
    bare.runFrames(2);
    EXPECT_TRUE(second);
}

} // namespace
