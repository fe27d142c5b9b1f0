// The game-services platform: sign-in of the local player, scores to leaderboards,
// achievement progress and the platform's leaderboard and achievements screens. Reached
// through the engine's service registry; answers come on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pm {

class Engine;

struct LeaderboardEntry
{
    std::string player;
    int64_t score = 0;
};

struct AchievementEntry
{
    std::string id;
    double percent = 0; // 0 to 100
};

class GameServices
{
public:
    virtual ~GameServices() = default;

    // Makes this platform the active social platform.
    virtual void Activate() = 0;
    // Signs the local player in; `done` hears whether it worked.
    virtual void Authenticate(std::function<void(bool)> done) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboard) = 0;
    // Progress of an achievement in percent; `done` hears whether it was taken.
    virtual void ReportProgress(const std::string& achievement, double percent,
                                std::function<void(bool)> done) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI(const std::string& leaderboard) = 0;

    // What the screens show: best first.
    virtual std::vector<LeaderboardEntry> leaderboard(const std::string& /*leaderboard*/) const { return {}; }
    virtual std::vector<AchievementEntry> achievements() const { return {}; }

    // Which screen the game is asked to present, for implementations that draw them inside
    // the game: `leaderboard` is empty for the achievements screen.
    using ScreenPresenter = std::function<void(const std::string& leaderboard)>;
    void setScreenPresenter(ScreenPresenter presenter) { m_presenter = std::move(presenter); }

protected:
    void present(const std::string& leaderboard) const
    {
        if (m_presenter) m_presenter(leaderboard);
    }

private:
    ScreenPresenter m_presenter;
};

// The installed service, or nullptr.
GameServices* gameServices(Engine& engine);

} // namespace pm
