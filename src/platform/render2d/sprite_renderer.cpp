// Sprite renderer bounds.
#include "platform/render2d/sprite_renderer.h"

#include "platform/render2d/sprite_bounds.h"
#include "platform/scene/transform.h"

namespace pm {

// Gives a sprite's rectangle with its flips applied and builds the world box from it, falling back
// to an empty box at the object's position.
Rect SpriteRenderer::localBounds() const
{
    return spriteLocalBounds(m_sprite.get(), m_flipX, m_flipY);
}

Rect SpriteRenderer::bounds() const
{
    if (!m_sprite)
    {
        const Vec3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    return worldBoundsOf(transform(), localBounds());
}

} // namespace pm
