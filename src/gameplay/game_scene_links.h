// Calls from the scene controller into subsystems built on top of it (ads, game
// services, notifications, the arcade, the tutorial, the header bar). The scene content
// connects each one when it builds the scene; an unconnected call does nothing. This keeps
// gameplay/ free of the later subsystems' headers while the calls stay where they belong.
#pragma once

#include <functional>
#include <string>

struct GameSceneLinks
{
    // Enables the ads, game-services and notification managers, creating them if needed.
    std::function<void()> enableManagers;
    // Game-services sign-in.
    std::function<void()> login;
    // Opens the arcade panel.
    std::function<void()> openArcade;
    // Starts the welcome tutorial on the welcome screen.
    std::function<void()> initiateTutorial;
    // Sets the header bar's text label.
    std::function<void(const std::string&)> setHeaderText;
    // The arcade panel is open / close it (the back key closes it first).
    std::function<bool()> arcadePanelEnabled;
    std::function<void()> closeArcade;
    // Closes the shop panel as its close button does.
    std::function<void()> closeShop;
    // Posts the likes total to the high-scores leaderboard.
    std::function<void(int)> postScore;
    // Shows and slides in the watch-video reward button.
    std::function<void()> forceShowReward;
    // The rewards manager's ShowReward: the first available of video, leaderboard and mode.
    std::function<void()> showReward;
    // The game-services screens: the high-scores leaderboard, the achievements.
    std::function<void()> openLeaderboard;
    std::function<void()> openAchievements;
    // Posts a score to one leaderboard (the best score of the score operations).
    std::function<void(int, const std::string&)> postScoreTo;
    // The rewards manager's WillShowRewardSuccess and ShowRewardSuccess (the results step).
    std::function<bool()> willShowRewardSuccess;
    std::function<void()> showRewardSuccess;
    // The character shop's gift-box unlock (ShowUnlock), which the results step schedules;
    // the character shop's installer connects it.
    std::function<void()> showUnlock;
    // Starts the unlock panel's sequence for the picked item, which takes the payment;
    // unconnected, the pick goes back unpaid and the egg takes taps again.
    std::function<void()> startUnlockSequence;
    // Shows in every decoration slot of the egg scene the first of its items switched on.
    std::function<void()> refreshDecorationItems;
    // The follow manager's screenshot share.
    std::function<void()> share;
};
