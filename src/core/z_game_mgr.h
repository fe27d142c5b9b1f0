// The game manager: asks for 60 frames per second, enables the ads and rate managers on the
// first frame, keeps the connectivity flag, schedules the seven reminders when the game goes
// to the background and withdraws them when it comes back, and carries the designer
// configuration (links, hashtag, reminder texts and delays, leaderboard rows, release number).
#pragma once

#include <array>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "core/z_game_mgr_config.h"
#include "platform/scene/component.h"

namespace pm {
class HttpClient;
} // namespace pm

// Calls into later subsystems, connected by the scene content; unconnected ones do nothing.
struct ZGameMgrLinks
{
    std::function<void()> enableAdsMgr;
    std::function<void()> enableRateMgr; // the rate manager is not built yet: left unconnected
    // The notification manager's AddNotification(text, minutes) and ClearNotifications().
    std::function<void(const std::string&, int)> addNotification;
    std::function<void()> clearNotifications;
};

class ZGameMgr : public pm::Behaviour<ZGameMgr>, public ZGameMgrConfig
{
public:
    static inline ZGameMgr* instance = nullptr;

    bool isPause = false;  // only ever false: nothing in the game pauses through it
    bool isOnline = false; // the network was reachable at the last test (the first frame)
    ZGameMgrLinks links;

    // Time runs again at normal speed.
    void Resume();
    // isOnline from the platform's reachability, now.
    void RefreshInternet() { CheckInternetReachability(); }
    void CheckInternetReachability();
    void FocusRoutine();
    // The connectivity probe: fetches the probe page (INTERNET_PROBE_URL) on a worker thread,
    // never on the frame, and sets isOnline from its answer (INTERNET_PROBE_MARKER in it) in
    // the first frame after the answer is in. Nothing in the game starts it; a second call
    // while one runs does nothing. The client's blocking form must serve another thread.
    void CheckInternet();
    bool probeRunning() const { return m_probe.valid(); }

    // The first 80 characters of the page at `resource` (the unfilled ones are zero
    // characters when the page is shorter), or "" on any failure or a status outside 200 to
    // 298. Blocks up to 5 s: call it off the frame loop only.
    // A malformed address is a configuration error and throws std::invalid_argument.
    static std::string GetHtmlFromUri(pm::HttpClient& client, const std::string& resource);
    // The answer the probe reads from one response.
    static std::string probeAnswer(int status, std::string_view body);
    // Whether a probe answer says the network works.
    static bool probeSaysOnline(const std::string& answer, const std::string& marker);

    // The reminder delays after leaving, in order: 120, T, 4T, 12T, 20T, 28T, 34T.
    static std::array<int, 7> reminderDelays(int notificationTime);

    const char* typeName() const override { return "ZGameMgr"; }

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool pauseStatus) override;
    void onDestroy() override;

private:
    void InitializeManagers();

    std::future<std::string> m_probe;
};
