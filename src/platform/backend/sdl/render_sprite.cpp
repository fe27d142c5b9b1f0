// Sprite rectangles (texture pixels, origin bottom-left) to SDL source rectangles.
#include "platform/backend/sdl/render_sprite.h"

#include <algorithm>

namespace pm {

// The larger of the two ratios wins, so neither axis is short of pixels: a 100x50 sprite over
// 150x100 output pixels gives 2, not 1.5. An empty sprite gives 1, which avoids dividing by zero.
float spriteDrawScale(const RenderPainter& painter, const Sprite& sprite, const ScreenQuad& quad)
{
    if (sprite.rect.width <= 0 || sprite.rect.height <= 0) return 1;
    const float w = (quad.topRight - quad.topLeft).length() * painter.outputScale();
    const float h = (quad.bottomLeft - quad.topLeft).length() * painter.outputScale();
    return std::max(w / sprite.rect.width, h / sprite.rect.height);
}

void drawTextureRegion(RenderPainter& painter, TextureCache& textures,
                       const std::shared_ptr<const Texture>& texture, const Rect& pixels,
                       const ScreenQuad& quad, Color tint, float drawScale)
{
    if (!texture || tint.a <= 0) return;
    const CachedTexture& cached = textures.get(texture, drawScale);
    if (!cached.texture) return;
    // The cached picture may differ in size from the texture, so the region is scaled to it after
    // y is turned over. In a texture 256 high, pixels 16 to 48 from the bottom start 208 from the
    // top, or 104 in a half-size copy.
    const float sx = static_cast<float>(cached.width) / static_cast<float>(std::max(1, texture->width));
    const float sy = static_cast<float>(cached.height) / static_cast<float>(std::max(1, texture->height));
    const float top = static_cast<float>(texture->height) - pixels.yMax();
    const SDL_FRect source{pixels.x * sx, top * sy, pixels.width * sx, pixels.height * sy};
    painter.drawTexture(cached.texture, source, quad, tint);
}

void drawSprite(RenderPainter& painter, TextureCache& textures, const Sprite& sprite, const Rect& region,
                const ScreenQuad& quad, Color tint, float drawScale)
{
    const Rect& r = sprite.rect;
    const Rect pixels{r.x + region.x * r.width, r.y + region.y * r.height, region.width * r.width,
                      region.height * r.height};
    drawTextureRegion(painter, textures, sprite.texture, pixels, quad, tint, drawScale);
}

// The sprite must have a texture, as it is read unchecked. The result is a fraction of the whole
// texture, so it holds for a cached copy of any size.
SDL_FPoint spriteUv(const Sprite& sprite, Vec2 unit)
{
    const Texture& t = *sprite.texture;
    const float w = static_cast<float>(std::max(1, t.width)), h = static_cast<float>(std::max(1, t.height));
    return {(sprite.rect.x + unit.x * sprite.rect.width) / w,
            1 - (sprite.rect.y + unit.y * sprite.rect.height) / h};
}

} // namespace pm
