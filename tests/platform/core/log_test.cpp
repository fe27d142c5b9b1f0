// The engine log: captures for tests, their nesting, counting by level and text, and the
// extra sink the desktop overlay and the driver listen on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/log.h"

namespace pm {
namespace {

TEST(Log, CaptureCollectsEntriesWithTheirLevels)
{
    LogCapture capture;
    Log::info("egg tapped");
    Log::warning("coin sound missing: coin.wav");
    Log::error("Shop: item 'hat' has no price");
    Log::write(LogLevel::Warning, "second warning");

    // An ASSERT, because the lines below index into the entries.
    ASSERT_EQ(capture.entries().size(), 4u);
    EXPECT_EQ(capture.entries()[1].level, LogLevel::Warning);
    EXPECT_EQ(capture.entries()[1].text, "coin sound missing: coin.wav");

    struct Case
    {
        LogLevel level;
        const char* needle;
        int count;
    };
    // An empty needle matches any text, so those rows count by level alone: the two warnings give
    // 2, and "coin.wav" narrows them to 1. The same needle under Error gives 0, so level and text
    // must both match.
    const Case cases[] = {{LogLevel::Info, "", 1},          {LogLevel::Warning, "", 2},
                          {LogLevel::Error, "", 1},         {LogLevel::Warning, "coin.wav", 1},
                          {LogLevel::Error, "coin.wav", 0}, {LogLevel::Error, "'hat'", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(capture.count(c.level, c.needle), c.count)
            << Log::levelName(c.level) << " '" << c.needle << "'";
    EXPECT_TRUE(capture.contains("tapped"));
    EXPECT_FALSE(capture.contains("hatched"));

    capture.clear();
    EXPECT_TRUE(capture.entries().empty());
    EXPECT_EQ(capture.count(LogLevel::Info), 0);
}

TEST(Log, InnermostCaptureReceivesEntriesAndTheOuterOneResumesAfter)
{
    LogCapture outer;
    Log::info("one");
    {
        // Takes over until the block ends. "two" goes to this capture alone, which leaves the
        // outer one with "one" and "three".
        LogCapture inner;
        Log::info("two");
        EXPECT_EQ(inner.entries().size(), 1u);
        EXPECT_TRUE(inner.contains("two"));
    }
    Log::info("three");
    ASSERT_EQ(outer.entries().size(), 2u);
    EXPECT_EQ(outer.entries()[0].text, "one");
    EXPECT_EQ(outer.entries()[1].text, "three");
}

TEST(Log, SinkSeesEveryEntryUntilRemoved)
{
    LogCapture capture;
    std::vector<std::string> seen;
    // The text arrives as a view, so it is copied into a string before being kept.
    Log::setSink([&](LogLevel level, std::string_view text) {
        seen.push_back(std::string(Log::levelName(level)) + ": " + std::string(text));
    });
    Log::warning("low memory");
    Log::error("crash");
    // An empty function removes the sink. It has to go before `seen` does, because the lambda
    // holds that by reference. The capture works alongside the sink and gets all three entries,
    // "after" included.
    Log::setSink({});
    Log::info("after");
    EXPECT_EQ(seen, (std::vector<std::string>{"warning: low memory", "error: crash"}));
    EXPECT_EQ(capture.entries().size(), 3u);
}

} // namespace
} // namespace pm
