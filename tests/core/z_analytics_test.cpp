// The analytics hooks reach the engine's sink with their names and parameters; the null
// sink keeps nothing; the opt-in session log writes one JSON line per event.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/z_analytics.h"
#include "platform/log/log.h"
#include "platform/scene/static_reset.h"
#include "platform/services/analytics_log_desktop.h"
#include "platform/services/fake_analytics_sink.h"

namespace {

namespace fs = std::filesystem;

class AnalyticsTest : public ::testing::Test
{
protected:
    // Static state outlives a fixture, so it is reset on both sides of each test. The engine
    // member is built before this body runs and destroyed after the destructor's body, so both
    // resets happen while it exists.
    AnalyticsTest() { pm::resetStatics(); }
    ~AnalyticsTest() override { pm::resetStatics(); }

    pm::Engine engine;
};

TEST_F(AnalyticsTest, HooksSendTheirNamesAndParametersToTheSink)
{
    // The test keeps its own shared pointer so that it can read the recorded events after handing
    // the sink to the engine.
    auto sink = std::make_shared<pm::FakeAnalyticsSink>();
    pm::installAnalyticsSink(engine, sink);
    ZAnalytics& a = *ZAnalytics::Instance();
    a.SendLevelFail("mode0", 12, 7);
    a.SendSpendShopItemEvent("birdbought3", 250.0f);
    a.SendShareButton();
    a.SendUseChar(4);
    // One event per hook, in call order, which is what lets the checks below pick events by index.
    ASSERT_EQ(sink->events().size(), 4u);
    EXPECT_EQ(
        sink->events()[0],
        (pm::AnalyticsEvent{"SendLevelFail",
                            {{"modeName", std::string("mode0")}, {"levelNumber", 12}, {"currentScore", 7}}}));
    // The variant compares its held type as well as its value: an int 250 here would not equal the
    // float 250.
    EXPECT_EQ(sink->events()[1].params[1].value, (std::variant<std::string, int, float>(250.0f)));
    EXPECT_EQ(sink->events()[2].hook, "SendShareButton");
    EXPECT_TRUE(sink->events()[2].params.empty());
    EXPECT_EQ(sink->events()[3].params[0].name, "characterId");
}

TEST_F(AnalyticsTest, TheDefaultSinkTakesAnyCallWithoutAnEffect)
{
    ZAnalytics& a = *ZAnalytics::Instance();
    a.SendEarnCoinsEvent("", 0.0f);
    a.SendCharComplete("", -1);
    // No sink was installed in this test, so the engine must still answer with the null sink. The
    // pointer form of dynamic_cast gives null, not an exception, for another type.
    EXPECT_NE(dynamic_cast<pm::NullAnalyticsSink*>(&pm::analyticsSink(engine)), nullptr);
}

TEST(AnalyticsJson, EventsAreOneEscapedJsonObject)
{
    EXPECT_EQ(pm::analyticsEventJson(
                  {"SendLevelStart",
                   {{"modeName", std::string("a\"b\\c\n\x01")}, {"levelNumber", 3}, {"price", 1.5f}}}),
              R"({"hook":"SendLevelStart","modeName":"a\"b\\c\n\u0001","levelNumber":3,"price":1.5})");
    // JSON has no way to write infinity, so null keeps the line parseable.
    EXPECT_EQ(pm::analyticsEventJson({"X", {{"price", std::numeric_limits<float>::infinity()}}}),
              R"({"hook":"X","price":null})");
}

TEST(AnalyticsLog, AppendsOneTimedLinePerEventAndReportsAFailedWriteOnce)
{
    // The process id keeps test runs going on at the same time apart. The sink appends, so a
    // leftover file would add lines to the count below.
    const fs::path file =
        fs::temp_directory_path() / ("pm_analytics_" + std::to_string(::getpid()) + ".jsonl");
    fs::remove(file);
    {
        // The clock is passed in, which makes the time stamp predictable: 2.5 is written as 2.500.
        // The enclosing block destroys this sink before the next one opens the same file.
        pm::AnalyticsLogSink sink(file, [] { return 2.5; });
        sink.record({"SendShopButton", {}});
        sink.record({"SendUseChar", {{"characterId", 2}}});
        EXPECT_TRUE(sink.ok());
    }
    {
        pm::AnalyticsLogSink again(file, [] { return 3.0; }); // a later session appends
        again.record({"SendRateUsButton", {}});
    }
    std::ifstream in(file);
    std::string l1, l2, l3, rest;
    std::getline(in, l1);
    std::getline(in, l2);
    std::getline(in, l3);
    EXPECT_EQ(l1, R"({"t":2.500,"hook":"SendShopButton"})");
    EXPECT_EQ(l2, R"({"t":2.500,"hook":"SendUseChar","characterId":2})");
    EXPECT_EQ(l3, R"({"t":3.000,"hook":"SendRateUsButton"})");
    // A fourth read must fail: two events from the first sink and one from the second make exactly
    // three lines.
    EXPECT_FALSE(std::getline(in, rest));
    fs::remove(file);

    // On Linux this device can be opened, but writing to it fails as if the disk were full. The
    // skip stands after the file checks, so those have run on every system.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // The capture has to exist before the sink does, or a warning logged early would be missed.
    pm::LogCapture log;
    pm::AnalyticsLogSink full("/dev/full", [] { return 0.0; });
    full.record({"SendShopButton", {}});
    // The second event comes after the failure and must not log the warning again, so the count
    // below stays at 1.
    full.record({"SendShopButton", {}});
    EXPECT_FALSE(full.ok());
    EXPECT_EQ(log.count(pm::LogLevel::Warning,
                        "analytics log: writing /dev/full failed; no further events are written"),
              1);
}

} // namespace
