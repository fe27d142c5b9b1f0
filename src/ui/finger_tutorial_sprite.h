// A flip-book on an image: the tutorial's pointing finger changes picture every 0.5 s for as
// long as it is shown, carrying on from the picture it was at when it was hidden.
#pragma once

#include <vector>

#include "platform/render2d/sprite.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"

class FingerTutorialSprite : public pm::Behaviour<FingerTutorialSprite>
{
public:
    std::vector<pm::SpritePtr> m_sprites; // the pictures, in order
    pm::Ref<pm::Image> m_ImageComponent;

    // Shows the next picture, round to the first after the last.
    void updateFrame();
    int currentFrame() const { return m_currentFrame; }

    const char* typeName() const override { return "FingerTutorialSprite"; }

protected:
    void onEnable() override;

private:
    pm::Sequence animSequence();

    int m_currentFrame = 0;
};
