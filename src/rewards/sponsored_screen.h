// The sponsored screen: while the video-ads service plays a video inside the game (the
// desktop's), a full-screen spot for one of the arcade's games with a countdown and a close
// button that skips it. Hidden whenever nothing plays, so a service that plays nothing
// inside the game (the fakes) never shows it.
#pragma once

#include <string>
#include <vector>

#include "platform/render2d/sprite.h"
#include "platform/scene/component.h"

namespace pm {
class Image;
class Text;
} // namespace pm

class SponsoredScreen : public pm::Behaviour<SponsoredScreen>
{
public:
    struct Spot
    {
        std::string name;
        pm::SpritePtr icon;
    };

    // --- designer data ---
    pm::Ref<pm::GameObject> m_panel;  // the screen itself, a child of this object
    pm::Ref<pm::Text> m_countdownTxt; // "Reward in 12 s"
    pm::Ref<pm::Text> m_spotNameTxt;  // the game the spot is for
    pm::Ref<pm::Image> m_spotIcon;    // its icon, bobbing while the video plays
    std::vector<Spot> m_spots;        // one is picked at random for each video

    // The close button: the video ends as skipped.
    void Skip();

    const char* typeName() const override { return "SponsoredScreen"; }

protected:
    void update() override;

private:
    bool m_showing = false;
};
