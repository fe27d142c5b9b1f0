// Game services for tests and headless runs: sign-in answers as told, and every call is
// recorded (activations, sign-ins, scores, achievement progress, screens asked for).
#pragma once

#include "platform/services/game_services.h"

namespace pm {

class FakeGameServices : public GameServices
{
public:
    struct Score
    {
        std::string leaderboard;
        int64_t score;
    };

    void Activate() override { ++m_activations; }
    void Authenticate(std::function<void(bool)> done) override;
    void ReportScore(int64_t score, const std::string& leaderboard) override;
    void ReportProgress(const std::string& achievement, double percent,
                        std::function<void(bool)> done) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI(const std::string& leaderboard) override;
    std::vector<LeaderboardEntry> leaderboard(const std::string& leaderboard) const override;
    std::vector<AchievementEntry> achievements() const override { return m_progress; }

    void setSignInSucceeds(bool ok) { m_signInOk = ok; }

    int activations() const { return m_activations; }
    int signIns() const { return m_signIns; }
    const std::vector<Score>& scores() const { return m_scores; }
    const std::vector<AchievementEntry>& progress() const { return m_progress; }
    // Leaderboard identifiers of the screens asked for; "" is the achievements screen.
    const std::vector<std::string>& screens() const { return m_screens; }

private:
    bool m_signInOk = true;
    int m_activations = 0;
    int m_signIns = 0;
    std::vector<Score> m_scores;
    std::vector<AchievementEntry> m_progress;
    std::vector<std::string> m_screens;
};

} // namespace pm
