// The recording game-services fake.
#include "platform/services/fake_game_services.h"

namespace pm {

// Records each call and answers it before returning: a callback, if given, runs inside the call
// that took it. Screen requests are logged first and then passed to the presenter, and the
// leaderboard is worked out from the recorded scores when asked for.
void FakeGameServices::Authenticate(std::function<void(bool)> done)
{
    ++m_signIns;
    if (done) done(m_signInOk);
}

void FakeGameServices::ReportScore(int64_t score, const std::string& leaderboard)
{
    m_scores.push_back({leaderboard, score});
}

void FakeGameServices::ReportProgress(const std::string& achievement, double percent,
                                      std::function<void(bool)> done)
{
    m_progress.push_back({achievement, percent});
    if (done) done(true);
}

void FakeGameServices::ShowAchievementsUI()
{
    m_screens.emplace_back();
    present("");
}

void FakeGameServices::ShowLeaderboardUI(const std::string& leaderboard)
{
    m_screens.push_back(leaderboard);
    present(leaderboard);
}

std::vector<LeaderboardEntry> FakeGameServices::leaderboard(const std::string& leaderboard) const
{
    // Starting below zero lets a score of 0 count: reports of 0 and 40 give one entry of 40, no
    // reports an empty list.
    int64_t best = -1;
    for (const Score& s : m_scores)
        if (s.leaderboard == leaderboard && s.score > best) best = s.score;
    if (best < 0) return {};
    return {{"player", best}};
}

} // namespace pm
