// The ads manager: its every-fourth-call gate and its completion event, whose subscribers
// are added and removed from several threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/scene/static_reset.h"
#include "rewards/z_ads_mgr.h"

namespace {

TEST(ZAdsMgr, DontShowAdAnswersFalseEveryFourthCall)
{
    ZAdsMgr ads;
    std::vector<bool> answers;
    for (int i = 0; i < 8; ++i)
        answers.push_back(ads.DontShowAd());
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, false, true, true, true, false}));
    // The counter operations share the same counter.
    ads.ShowVideoAd();
    ads.ShowRewardedVideoAds();
    EXPECT_EQ(ads.currentTries(), 2);
    EXPECT_FALSE(ads.HasRewardedVideoAd());
}

RewardedVideoCallback counter(std::atomic<int>& calls)
{
    return std::make_shared<const std::function<void()>>([&calls] { ++calls; });
}

TEST(ZAdsMgr, TheCompletionEventKeepsEverySubscriberThatThreadsAddAndDropsEveryOneRemoved)
{
    pm::resetStatics();
    constexpr int kThreads = 8, kPerThread = 400;
    std::atomic<int> calls{0};
    std::vector<std::vector<RewardedVideoCallback>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread adds its own, removes every other one again, and keeps the rest.
            for (int i = 0; i < kPerThread; ++i)
            {
                RewardedVideoCallback c = counter(calls);
                ZAdsMgr::addDidCompleteRewardedVideo(c);
                if (i % 2 == 0)
                    ZAdsMgr::removeDidCompleteRewardedVideo(c);
                else
                    kept[static_cast<size_t>(t)].push_back(c);
            }
        });
    for (std::thread& t : threads)
        t.join();

    const auto subscribers = ZAdsMgr::didCompleteRewardedVideoSubscribers();
    ASSERT_EQ(subscribers.size(), static_cast<size_t>(kThreads * kPerThread / 2));
    ZAdsMgr::raiseDidCompleteRewardedVideo();
    EXPECT_EQ(calls.load(), kThreads * kPerThread / 2);
    // Each thread's kept subscribers are there in the order that thread added them.
    for (const auto& mine : kept)
    {
        size_t next = 0;
        for (const auto& s : subscribers)
            if (next < mine.size() && s == mine[next]) ++next;
        EXPECT_EQ(next, mine.size());
    }
}

TEST(ZAdsMgr, RemovingTakesTheLastSubscriptionOfThatCallbackAndIgnoresStrangers)
{
    pm::resetStatics();
    std::atomic<int> calls{0};
    const RewardedVideoCallback twice = counter(calls), stranger = counter(calls);
    ZAdsMgr::addDidCompleteRewardedVideo(twice);
    ZAdsMgr::addDidCompleteRewardedVideo(twice);
    ZAdsMgr::removeDidCompleteRewardedVideo(stranger);
    ZAdsMgr::removeDidCompleteRewardedVideo(twice);
    ZAdsMgr::raiseDidCompleteRewardedVideo();
    EXPECT_EQ(calls.load(), 1);
    ZAdsMgr::removeDidCompleteRewardedVideo(twice);
    ZAdsMgr::raiseDidCompleteRewardedVideo();
    EXPECT_EQ(calls.load(), 1);
}

} // namespace
