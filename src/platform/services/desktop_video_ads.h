// Rewarded videos on the desktop: a short sponsored screen inside the game. A shown video
// plays for its duration on real time (the game's own time may be stopped) and finishes,
// unless the player closes it first (Skipped); with no network it fails at once.
#pragma once

#include <functional>
#include <vector>

#include "platform/services/video_ads.h"

namespace pm {

class DesktopVideoAds : public VideoAds
{
public:
    static constexpr float kDuration = 15.0f;

    // `online` says whether the network is reachable now; a video needs it.
    explicit DesktopVideoAds(std::function<bool()> online, float duration = kDuration);

    bool IsReady(const std::string& placement) override;
    void Show(const std::string& placement, ShowOptions options) override;
    std::optional<AdPlayback> nowShowing() const override;
    void skip() override;

    // Moves the video on by `realSeconds` and hands over finished results; once per frame.
    void advance(float realSeconds);

    // Installs one on the engine, advanced at the end of every frame.
    static DesktopVideoAds& install(Engine& engine, std::function<bool()> online);

private:
    void end(ShowResult result);

    std::function<bool()> m_online;
    float m_duration;
    std::optional<AdPlayback> m_playing;
    std::function<void(ShowResult)> m_callback;
    // Results wait here for the next advance(), so a callback never runs inside Show().
    std::vector<std::pair<std::function<void(ShowResult)>, ShowResult>> m_due;
};

} // namespace pm
