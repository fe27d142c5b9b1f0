// Game services on the desktop: the player is the desktop account, and the leaderboards
// (each player's best score) and achievements live in their own file in the data folder,
// beside the preferences. The screens are the game's own panels (setScreenPresenter).
#pragma once

#include <filesystem>
#include <map>

#include "platform/services/game_services.h"

namespace pm {

class DesktopGameServices : public GameServices
{
public:
    static constexpr const char* kFileName = "game_services.txt";

    // Reads `file` if it exists; a file it cannot read is set aside as
    // `<file>.unreadable-<time>` with an error naming the line, and play starts afresh.
    DesktopGameServices(std::filesystem::path file, std::string player);

    void Activate() override;
    void Authenticate(std::function<void(bool)> done) override;
    void ReportScore(int64_t score, const std::string& leaderboard) override;
    void ReportProgress(const std::string& achievement, double percent,
                        std::function<void(bool)> done) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI(const std::string& leaderboard) override;

    std::vector<LeaderboardEntry> leaderboard(const std::string& leaderboard) const override;
    std::vector<AchievementEntry> achievements() const override;

    const std::string& player() const { return m_player; }

    // The name of the desktop account ("player" when none is known).
    static std::string desktopAccountName();

private:
    void load();
    void save() const;

    std::filesystem::path m_file;
    std::string m_player;
    std::map<std::string, std::map<std::string, int64_t>> m_best; // leaderboard -> player -> best
    std::map<std::string, double> m_progress;                     // achievement -> percent
};

} // namespace pm
