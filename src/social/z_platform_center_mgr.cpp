// The game-services manager on the game-services service.
#include "social/z_platform_center_mgr.h"

#include <algorithm>

#include "platform/services/game_services.h"

// Every call fetches the game services afresh and does nothing when there are none. Login stores
// the sign-in answer in a flag when the callback arrives, and the achievement posts test that flag
// before they go through reportProgress. Scores and the two screens go straight to the service
// without looking at it.
void ZPlatformCenterMgr::Login()
{
    pm::GameServices* services = pm::gameServices(engine());
    if (!services) return;
    services->Activate();
    if (m_isGooglePlayLoggedIn) return;
    // The callback holds a reference that can be tested, not a bare `this`, because the answer may
    // come after this manager is gone.
    services->Authenticate([ref = pm::Ref<ZPlatformCenterMgr>(*this)](bool ok) {
        // A refused sign-in leaves the flag false, so the next Login asks again.
        if (ZPlatformCenterMgr* self = ref.get()) self->m_isGooglePlayLoggedIn = ok;
    });
}

void ZPlatformCenterMgr::ShowLeaderboardUI(const std::string& id)
{
    if (pm::GameServices* services = pm::gameServices(engine())) services->ShowLeaderboardUI(id);
}

void ZPlatformCenterMgr::PostScore(int score, const std::string& leaderboard)
{
    if (pm::GameServices* services = pm::gameServices(engine()))
        services->ReportScore(static_cast<int64_t>(score), leaderboard);
}

void ZPlatformCenterMgr::OpenAchievements()
{
    if (pm::GameServices* services = pm::gameServices(engine())) services->ShowAchievementsUI();
}

void ZPlatformCenterMgr::reportProgress(const std::string& achievement, double percent)
{
    // The result is ignored: a report that fails is neither repeated nor logged here.
    if (pm::GameServices* services = pm::gameServices(engine()))
        services->ReportProgress(achievement, percent, [](bool) {});
}

void ZPlatformCenterMgr::PostUnlockAchievement(const std::string& achievement)
{
    if (!m_isGooglePlayLoggedIn) return;
    reportProgress(achievement, 100.0);
}

void ZPlatformCenterMgr::PostAchievementWithCondition(bool condition, const std::string& achievement)
{
    if (!m_isGooglePlayLoggedIn || !condition) return;
    reportProgress(achievement, 100.0);
}

double ZPlatformCenterMgr::incrementedPercent(int current, int maximum)
{
    // Converting before dividing keeps the fraction: 3 of 4 gives 75, where integer division would
    // give 0.
    const float percent = static_cast<float>(current) / static_cast<float>(maximum) * 100.0f;
    // This has to come before the clamp, which would let such a value through.
    if (percent != percent) return 0.0; // 0 of 0: no progress rather than a value that is not a number
    // 5 of 4 gives 125 and becomes 100, a negative count becomes 0, and 5 of 0 is infinite and
    // also ends at 100.
    return static_cast<double>(std::clamp(percent, 0.0f, 100.0f));
}

void ZPlatformCenterMgr::PostAchievemenIncremented(const std::string& achievement, int current, int maximum)
{
    if (!m_isGooglePlayLoggedIn) return;
    reportProgress(achievement, incrementedPercent(current, maximum));
}
