// The game-services manager: sign-in of the local player, scores to leaderboards,
// achievements, and the platform's leaderboard and achievements screens. It keeps nothing
// but the sign-in answer; scores and identifiers come from its callers.
#pragma once

#include <string>

#include "core/z_singleton.h"

class ZPlatformCenterMgr : public ZSingleton<ZPlatformCenterMgr>
{
public:
    // Activates the platform every time; signs in unless signed in already.
    void Login();
    void ShowLeaderboardUI(const std::string& id);
    // Not guarded by sign-in.
    void PostScore(int score, const std::string& leaderboard);
    void OpenAchievements();
    // The three achievement posts do nothing until sign-in has succeeded (the unlock is lost).
    void PostUnlockAchievement(const std::string& achievement);
    void PostAchievementWithCondition(bool condition, const std::string& achievement);
    void PostAchievemenIncremented(const std::string& achievement, int current, int maximum);

    // current ÷ maximum × 100 in single precision, clamped to 0..100.
    static double incrementedPercent(int current, int maximum);

    bool m_isGooglePlayLoggedIn = false;

    const char* typeName() const override { return "ZPlatformCenterMgr"; }

private:
    void reportProgress(const std::string& achievement, double percent);
};
