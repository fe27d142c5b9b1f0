// The game manager's designer configuration: store and social links, the share
// hashtag, the reminder texts and delays, the leaderboard rows, the release number and
// the connectivity probe. Code reads it and never changes it.
#pragma once

#include <string>
#include <vector>

#include "core/leaderboard_data.h"

struct ZGameMgrConfig
{
    int NOTIFICATION_ID = 1; // identifier withdrawn when the application comes back
    std::string RATEUS_URL_IOS;
    std::string RATEUS_URL_ANDROID; // the game's store listing, opened by the rate action
    std::string FOLLOWUS_URL_IOS;
    std::string FOLLOWUS_URL_ANDROID; // the maker's social account
    std::string LIKEUS_URL_IOS;
    std::string LIKEUS_URL_ANDROID; // the maker's page, to like
    std::string SUBSCRIBE_URL_IOS;
    std::string SUBSCRIBE_URL_ANDROID; // the maker's video channel
    std::string FOLLOWTWITCH_URL_IOS;
    std::string FOLLOWTWITCH_URL_ANDROID; // the maker's live-streaming channel
    std::string MOREGAMES_URL_IOS;
    std::string MOREGAMES_URL_ANDROID; // the maker's page of games in the store
    std::string GAME_HASHTAG;          // passed with every share
    std::string PRIVACY_POLICY_URL;    // the maker's privacy-policy page, linked from the consent screen
    std::string INSTANT_NOTIFICATION_MESSAGE;       // first reminder, 120 minutes after leaving
    std::string NOTIFICATION_MESSAGE;               // the six later reminders
    int NOTIFICATION_TIME = 0;                      // base delay of the later reminders, in minutes
    std::vector<LeaderboardData> m_listLeaderboard; // one row per play mode; row 0 is the egg game's
    int UPDATE_NUMBER = 1;                          // release number, written into the reward keys
    std::string INTERNET_PROBE_URL;                 // public page fetched by the connectivity probe
    std::string INTERNET_PROBE_MARKER;              // text that page carries within its first 80 characters
};
