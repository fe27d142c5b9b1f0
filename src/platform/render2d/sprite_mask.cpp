// Sprite mask range and bounds.
#include "platform/render2d/sprite_mask.h"

#include "platform/render2d/sprite_bounds.h"
#include "platform/scene/transform.h"

namespace pm {

// Decides which sorting orders a mask applies to, the back limit excluded and the front one
// included, and gives its world box, which shrinks to a point without a sprite.
bool SpriteMask::affectsSortingOrder(int sortingOrder) const
{
    if (!m_customRange) return true;
    return sortingOrder > m_backSortingOrder && sortingOrder <= m_frontSortingOrder;
}

Rect SpriteMask::bounds() const
{
    if (!m_sprite)
    {
        const Vec3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    return worldBoundsOf(transform(), spriteLocalBounds(m_sprite.get()));
}

} // namespace pm
