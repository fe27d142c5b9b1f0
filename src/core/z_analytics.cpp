/*
 * Turns each gameplay report into one record, made of a hook name and its named parameters. The
 * public methods only build the parameter list; send then fetches the engine's sink on each call
 * and hands the record over. Values go out as given, without checks, and no state is kept here, so
 * calls need no particular order.
 */
#include "core/z_analytics.h"

void ZAnalytics::send(const char* hook, std::vector<pm::AnalyticsParam> params)
{
    // The list arrives by value and is moved into the record, which spares a second copy.
    pm::analyticsSink(engine()).record({hook, std::move(params)});
}

void ZAnalytics::SendSpendShopItemEvent(const std::string& itemId, float price)
{
    send("SendSpendShopItemEvent", {{"itemId", itemId}, {"price", price}});
}

void ZAnalytics::SendEarnCoinsEvent(const std::string& itemId, float price)
{
    send("SendEarnCoinsEvent", {{"itemId", itemId}, {"price", price}});
}

void ZAnalytics::SendLevelComplete(const std::string& modeName, int levelNumber, int tries)
{
    send("SendLevelComplete", {{"modeName", modeName}, {"levelNumber", levelNumber}, {"tries", tries}});
}

void ZAnalytics::SendLevelStart(const std::string& modeName, int levelNumber, int tries)
{
    send("SendLevelStart", {{"modeName", modeName}, {"levelNumber", levelNumber}, {"tries", tries}});
}

void ZAnalytics::SendLevelFail(const std::string& modeName, int levelNumber, int currentScore)
{
    send("SendLevelFail",
         {{"modeName", modeName}, {"levelNumber", levelNumber}, {"currentScore", currentScore}});
}

void ZAnalytics::SendCharComplete(const std::string& charType, int levelNumber)
{
    send("SendCharComplete", {{"charType", charType}, {"levelNumber", levelNumber}});
}

void ZAnalytics::SendCurrentCoins(int cash)
{
    send("SendCurrentCoins", {{"cash", cash}});
}

void ZAnalytics::SendUseChar(int characterId)
{
    send("SendUseChar", {{"characterId", characterId}});
}
