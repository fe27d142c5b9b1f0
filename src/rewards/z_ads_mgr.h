// The ads manager: a small play counter and the completion event of rewarded videos.
// Enabled at start-up by the scene controller and the game manager. The videos themselves
// are asked of the video-ads service by the rewards manager and the scene's watch-video
// operation.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "core/z_singleton.h"

// A subscriber to the completion event: the same handle adds and removes it.
using RewardedVideoCallback = std::shared_ptr<const std::function<void()>>;

class ZAdsMgr : public ZSingleton<ZAdsMgr>
{
public:
    static constexpr const char* kPlacement = "rewardedVideo";

    void ShowVideoAd() { advanceTries(); }
    void ShowRewardedVideoAds() { advanceTries(); }
    void RequestRewardedVideoAd() {}
    bool HasRewardedVideoAd() const { return false; }
    // Frequency gate: true three calls out of four, false when the counter wraps to 0.
    bool DontShowAd();
    int currentTries() const { return m_currentTries; }

    // The completion event. Adding and removing are safe from any thread: each builds the
    // new subscriber list from the one it read and stores it with a compare-and-swap,
    // retrying when another thread got there first.
    static void addDidCompleteRewardedVideo(const RewardedVideoCallback& callback);
    // Removes the last subscription of that handle; nothing when it is not subscribed.
    static void removeDidCompleteRewardedVideo(const RewardedVideoCallback& callback);
    // The subscribers now, in the order they were added.
    static std::vector<RewardedVideoCallback> didCompleteRewardedVideoSubscribers();
    // Calls every subscriber; nothing raises it in the game.
    static void raiseDidCompleteRewardedVideo();

    const char* typeName() const override { return "ZAdsMgr"; }

protected:
    void start() override { m_currentTries = 0; }

private:
    using Subscribers = std::vector<RewardedVideoCallback>;
    static std::atomic<std::shared_ptr<const Subscribers>>& event();
    int advanceTries();

    int m_currentTries = 0;
};
