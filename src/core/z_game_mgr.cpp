// The game manager's start-up, pause handling and connectivity probe.
#include "core/z_game_mgr.h"

#include <array>
#include <cstdint>

#include "platform/scene/engine.h"

namespace {
void call(const std::function<void()>& link)
{
    if (link) link();
}
} // namespace

void ZGameMgr::awake()
{
    instance = this;
    engine().time().setTargetFrameRate(60);
    isPause = false;
}

void ZGameMgr::start()
{
    InitializeManagers();
    CheckInternetReachability(); // the flag keeps this value for the run
    call(links.clearNotifications);
}

void ZGameMgr::onDestroy()
{
    if (instance == this) instance = nullptr;
}

void ZGameMgr::InitializeManagers()
{
    call(links.enableAdsMgr);
    call(links.enableRateMgr);
}

void ZGameMgr::Resume()
{
    engine().time().setTimeScale(1);
    isPause = false;
}

void ZGameMgr::FocusRoutine()
{
    if (instance) instance->CheckInternetReachability();
}

std::array<int, 7> ZGameMgr::reminderDelays(int T)
{
    // 32-bit products that wrap as the platform's int arithmetic does, never undefined.
    auto times = [T](uint32_t k) { return static_cast<int>(static_cast<uint32_t>(T) * k); };
    return {120, T, times(4), times(12), times(20), times(28), times(34)};
}

void ZGameMgr::onApplicationPause(bool pauseStatus)
{
    if (!pauseStatus)
    {
        call(links.clearNotifications);
        return;
    }
    if (!links.addNotification) return;
    const std::array<int, 7> delays = reminderDelays(NOTIFICATION_TIME);
    links.addNotification(INSTANT_NOTIFICATION_MESSAGE, delays[0]);
    for (size_t i = 1; i < delays.size(); ++i)
        links.addNotification(NOTIFICATION_MESSAGE, delays[i]);
}
