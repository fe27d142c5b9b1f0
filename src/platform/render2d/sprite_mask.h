// A mask shaped by a sprite's alpha: sprite renderers set to be visible inside (or
// outside) a mask are clipped to the pixels whose alpha is above the cutoff.
#pragma once

#include "platform/math/rect.h"
#include "platform/render2d/sprite.h"
#include "platform/scene/component.h"

namespace pm {

class SpriteMask : public Behaviour<SpriteMask>
{
public:
    const SpritePtr& sprite() const { return m_sprite; }
    void setSprite(SpritePtr sprite) { m_sprite = std::move(sprite); }
    // Pixels with alpha at or below this (0..1) do not mask.
    float alphaCutoff() const { return m_alphaCutoff; }
    void setAlphaCutoff(float cutoff) { m_alphaCutoff = cutoff; }

    // With a custom range the mask affects only renderers whose sorting order lies in
    // (backSortingOrder, frontSortingOrder]; without one it affects every renderer.
    bool isCustomRangeActive() const { return m_customRange; }
    void setCustomRangeActive(bool active) { m_customRange = active; }
    int frontSortingOrder() const { return m_frontSortingOrder; }
    void setFrontSortingOrder(int order) { m_frontSortingOrder = order; }
    int backSortingOrder() const { return m_backSortingOrder; }
    void setBackSortingOrder(int order) { m_backSortingOrder = order; }
    bool affectsSortingOrder(int sortingOrder) const;

    // World-space box around the mask's sprite; empty at the object's position without one.
    Rect bounds() const;

    const char* typeName() const override { return "SpriteMask"; }

private:
    SpritePtr m_sprite;
    float m_alphaCutoff = 0.2f;
    bool m_customRange = false;
    int m_frontSortingOrder = 0;
    int m_backSortingOrder = 0;
};

} // namespace pm
