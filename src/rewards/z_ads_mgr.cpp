// The ads manager's counter and its compare-and-swap event.
#include "rewards/z_ads_mgr.h"

#include <algorithm>

int ZAdsMgr::advanceTries()
{
    // The count runs 1, 2, 3, 0. ShowVideoAd and ShowRewardedVideoAds advance it too, so they
    // shift which DontShowAd call gets the 0.
    ++m_currentTries;
    if (m_currentTries > 3) m_currentTries = 0;
    return m_currentTries;
}

bool ZAdsMgr::DontShowAd()
{
    return advanceTries() != 0;
}

std::atomic<std::shared_ptr<const ZAdsMgr::Subscribers>>& ZAdsMgr::event()
{
    // The event is static and outlives every scene, as the subscriptions do.
    static std::atomic<std::shared_ptr<const Subscribers>> subscribers{std::make_shared<const Subscribers>()};
    // The comma expression registers the reset and yields true, so the static initialiser does
    // this once, on first access; the reset publishes an empty list.
    static const bool registered =
        (pm::registerStaticReset([] { subscribers.store(std::make_shared<const Subscribers>()); }), true);
    (void)registered;
    return subscribers;
}

void ZAdsMgr::addDidCompleteRewardedVideo(const RewardedVideoCallback& callback)
{
    // Null handles are kept out here because raising the event dereferences each stored handle
    // unchecked.
    if (!callback) return;
    auto& e = event();
    std::shared_ptr<const Subscribers> seen = e.load();
    for (;;)
    {
        // The published list is shared with readers, so the change goes into a copy. A failed
        // exchange reloads seen, and the next turn rebuilds from that newer list.
        auto combined = std::make_shared<Subscribers>(*seen);
        combined->push_back(callback);
        if (e.compare_exchange_weak(seen, std::shared_ptr<const Subscribers>(std::move(combined)))) return;
    }
}

void ZAdsMgr::removeDidCompleteRewardedVideo(const RewardedVideoCallback& callback)
{
    auto& e = event();
    std::shared_ptr<const Subscribers> seen = e.load();
    for (;;)
    {
        const auto last = std::find(seen->rbegin(), seen->rend(), callback);
        if (last == seen->rend()) return;
        auto without = std::make_shared<Subscribers>(*seen);
        // Turns the reverse position into a forward index: with four subscribers and the match at
        // the very end, 4 - 0 - 1 gives 3.
        without->erase(without->begin() + (seen->rend() - last - 1));
        if (e.compare_exchange_weak(seen, std::shared_ptr<const Subscribers>(std::move(without)))) return;
    }
}

std::vector<RewardedVideoCallback> ZAdsMgr::didCompleteRewardedVideoSubscribers()
{
    return *event().load();
}

void ZAdsMgr::raiseDidCompleteRewardedVideo()
{
    // Holds one snapshot, so a callback may subscribe or unsubscribe during the loop; the change
    // counts from the next raise.
    const std::shared_ptr<const Subscribers> now = event().load();
    for (const RewardedVideoCallback& callback : *now)
        if (*callback) (*callback)();
}
