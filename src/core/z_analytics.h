// The one place the game reports what the player does: level results, coin purchases,
// social and shop buttons, rewards. Every reporting point calls a hook here; each hook
// hands its name and parameters to the engine's analytics sink, which on the desktop keeps
// nothing unless the player or a designer opted in to the session log.
#pragma once

#include <string>

#include "core/z_singleton.h"
#include "platform/services/analytics_sink.h"

class ZAnalytics : public ZSingleton<ZAnalytics>
{
public:
    void SendSpendShopItemEvent(const std::string& itemId, float price);
    void SendEarnCoinsEvent(const std::string& itemId, float price);
    void SendLevelComplete(const std::string& modeName, int levelNumber, int tries);
    void SendLevelStart(const std::string& modeName, int levelNumber, int tries);
    void SendLevelFail(const std::string& modeName, int levelNumber, int currentScore);
    void SendCharComplete(const std::string& charType, int levelNumber);
    void SendLikeUsComplete() { send("SendLikeUsComplete"); }
    void SendSubscribeComplete() { send("SendSubscribeComplete"); }
    void SendFollowTwitchComplete() { send("SendFollowTwitchComplete"); }
    void SendFollowUsComplete() { send("SendFollowUsComplete"); }
    void SendRateUsComplete() { send("SendRateUsComplete"); }
    void SendDailyRewardReceived() { send("SendDailyRewardReceived"); }
    void SendShareComplete() { send("SendShareComplete"); }
    void SendMoreGamesComplete() { send("SendMoreGamesComplete"); }
    void SendEarnComplete() { send("SendEarnComplete"); }
    void SendLeaderboardsComplete() { send("SendLeaderboardsComplete"); }
    void SendShopComplete() { send("SendShopComplete"); }
    void SendSkipComplete() { send("SendSkipComplete"); }
    void SendLikeUsButton() { send("SendLikeUsButton"); }
    void SendFollowUsButton() { send("SendFollowUsButton"); }
    void SendRateUsButton() { send("SendRateUsButton"); }
    void SendMoreGamesButton() { send("SendMoreGamesButton"); }
    void SendShareButton() { send("SendShareButton"); }
    void SendLeaderboardsButton() { send("SendLeaderboardsButton"); }
    void SendShopButton() { send("SendShopButton"); }
    void SendModesButton() { send("SendModesButton"); }
    void SendCurrentCoins(int cash);
    void SendUseChar(int characterId);

    const char* typeName() const override { return "ZAnalytics"; }

private:
    void send(const char* hook, std::vector<pm::AnalyticsParam> params = {});
};
