// The desktop's sponsored screen: timing and results.
#include "platform/services/desktop_video_ads.h"

#include "platform/log/log.h"
#include "platform/scene/engine.h"

namespace pm {

// Plays one sponsored screen at a time as a countdown. Show starts it, advance takes real seconds
// off it, and either running out or skip ends it. Each outcome, an immediate refusal included,
// goes through one queue that advance empties.
const char* showResultName(ShowResult result)
{
    switch (result)
    {
    case ShowResult::Failed:
        return "failed";
    case ShowResult::Skipped:
        return "skipped";
    case ShowResult::Finished:
        return "finished";
    }
    return "failed";
}

VideoAds* videoAds(Engine& engine)
{
    return engine.services().find<VideoAds>();
}

DesktopVideoAds::DesktopVideoAds(std::function<bool()> online, float duration)
    : m_online(std::move(online)), m_duration(duration)
{}

bool DesktopVideoAds::IsReady(const std::string&)
{
    // An unset m_online counts as offline; it is tested first because calling an empty
    // std::function throws.
    return !m_playing && m_online && m_online();
}

void DesktopVideoAds::Show(const std::string& placement, ShowOptions options)
{
    if (m_playing || !m_online || !m_online())
    {
        Log::info("Video ads: '" + placement + "' cannot play now (offline or already playing)");
        // The refused request's callback goes straight to the queue, so the one in m_callback
        // still belongs to the video that is playing.
        m_due.emplace_back(std::move(options.resultCallback), ShowResult::Failed);
        return;
    }
    m_playing = AdPlayback{placement, m_duration, m_duration};
    m_callback = std::move(options.resultCallback);
}

std::optional<AdPlayback> DesktopVideoAds::nowShowing() const
{
    return m_playing;
}

void DesktopVideoAds::skip()
{
    if (m_playing) end(ShowResult::Skipped);
}

void DesktopVideoAds::end(ShowResult result)
{
    m_playing.reset();
    m_due.emplace_back(std::move(m_callback), result);
    m_callback = nullptr;
}

void DesktopVideoAds::advance(float realSeconds)
{
    if (m_playing)
    {
        m_playing->secondsLeft -= realSeconds;
        // With 0.01 seconds left, a frame of 0.016 ends the video, and its result is delivered
        // below in the same call.
        if (m_playing->secondsLeft <= 0) end(ShowResult::Finished);
    }
    if (m_due.empty()) return;
    // The queue is moved out before any callback runs, since a callback may call Show and so
    // append to m_due while the loop is under way. A result added then waits for the next advance.
    auto due = std::move(m_due);
    m_due.clear();
    for (auto& [callback, result] : due)
        if (callback) callback(result);
}

DesktopVideoAds& DesktopVideoAds::install(Engine& engine, std::function<bool()> online)
{
    auto& ads = engine.services().emplace<VideoAds, DesktopVideoAds>(std::move(online));
    engine.addFrameEndHook([&engine] {
        if (auto* a = dynamic_cast<DesktopVideoAds*>(videoAds(engine)))
            a->advance(engine.time().unscaledDeltaTime());
    });
    return ads;
}

} // namespace pm
