// Draws a sprite at its object: colour tint, flips, sorting and how masks affect it.
// Colour and alpha tweens drive it through ColorTarget.
#pragma once

#include "platform/math/rect.h"
#include "platform/render2d/renderer.h"
#include "platform/render2d/sprite.h"
#include "platform/scene/color_target.h"

namespace pm {

enum class SpriteMaskInteraction
{
    None,
    VisibleInsideMask,
    VisibleOutsideMask
};

class SpriteRenderer : public Behaviour<SpriteRenderer, Renderer>, public ColorTarget
{
public:
    const SpritePtr& sprite() const { return m_sprite; }
    void setSprite(SpritePtr sprite) { m_sprite = std::move(sprite); }
    // Tint multiplied into the sprite's pixels; alpha 0 is invisible.
    Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; }
    // Mirror the picture about the pivot.
    bool flipX() const { return m_flipX; }
    void setFlipX(bool flip) { m_flipX = flip; }
    bool flipY() const { return m_flipY; }
    void setFlipY(bool flip) { m_flipY = flip; }
    SpriteMaskInteraction maskInteraction() const { return m_maskInteraction; }
    void setMaskInteraction(SpriteMaskInteraction m) { m_maskInteraction = m; }

    // The sprite's rectangle around the pivot in the object's units, flips applied.
    Rect localBounds() const;
    // World-space box around the drawn sprite; empty at the object's position without a sprite.
    Rect bounds() const;

    Color tweenColor() const override { return m_color; }
    void setTweenColor(Color c) override { m_color = c; }

    const char* typeName() const override { return "SpriteRenderer"; }

private:
    SpritePtr m_sprite;
    Color m_color = Color::white();
    bool m_flipX = false;
    bool m_flipY = false;
    SpriteMaskInteraction m_maskInteraction = SpriteMaskInteraction::None;
};

} // namespace pm
