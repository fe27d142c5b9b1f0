// The sponsored screen follows the video the service is playing.
#include "rewards/sponsored_screen.h"

#include <cmath>

#include "gameplay/scene_refs.h"
#include "platform/scene/engine.h"
#include "platform/services/video_ads.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

void SponsoredScreen::Skip()
{
    // Nothing is hidden here: update() closes the panel once the service reports that no video is
    // playing.
    if (pm::VideoAds* ads = pm::videoAds(engine())) ads->skip();
}

// Polls the service and compares its answer with m_showing, so the panel is switched and a spot
// drawn only when playback starts or ends, while the countdown and the icon's motion are refreshed
// on every update.
void SponsoredScreen::update()
{
    pm::VideoAds* ads = pm::videoAds(engine());
    const std::optional<pm::AdPlayback> playing = ads ? ads->nowShowing() : std::nullopt;
    if (!playing)
    {
        if (m_showing) scene_refs::setActive(m_panel, false);
        m_showing = false;
        return;
    }
    if (!m_showing)
    {
        m_showing = true;
        scene_refs::setActive(m_panel, true);
        if (!m_spots.empty())
        {
            const Spot& spot =
                m_spots[static_cast<size_t>(engine().random().range(0, static_cast<int>(m_spots.size())))];
            if (pm::Text* name = m_spotNameTxt.get()) name->setText(spot.name);
            if (pm::Image* icon = m_spotIcon.get()) icon->setSprite(spot.icon);
        }
    }
    // Rounds up, so 11.2 seconds left reads 12 and 0 appears only when no time remains; a negative
    // remainder counts as 0.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0f, playing->secondsLeft)));
    if (pm::Text* countdown = m_countdownTxt.get())
    {
        const std::string text = "Reward in " + std::to_string(seconds) + " s";
        if (countdown->text() != text) countdown->setText(text);
    }
    // The spot bobs and sways on real time: the game's own time may be stopped.
    if (pm::Image* icon = m_spotIcon.get())
    {
        const double t = engine().time().unscaledTime();
        pm::Transform& tr = icon->gameObject().transform();
        const pm::Vec3 p = tr.localPosition();
        // Sets y outright, so the icon swings 24 units either side of local y 0, whatever height
        // it was placed at.
        tr.setLocalPosition({p.x, static_cast<float>(24.0 * std::sin(t * 3.0)), p.z});
        const float s = static_cast<float>(1.0 + 0.06 * std::sin(t * 5.0));
        tr.setLocalScale({s, s, 1});
    }
}
