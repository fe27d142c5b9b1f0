// Drawing a sprite, or a part of it, into a screen quad at the resolution the quad needs.
#pragma once

#include "platform/backend/sdl/render_painter.h"
#include "platform/backend/sdl/texture_cache.h"
#include "platform/render2d/sprite.h"

namespace pm {

// Output pixels per sprite pixel when the whole sprite fills `quad`.
float spriteDrawScale(const RenderPainter& painter, const Sprite& sprite, const ScreenQuad& quad);

// Draws `pixels` of `texture` (its pixels, origin bottom-left) into `quad`, from the texture
// made for `drawScale` output pixels per texture pixel.
void drawTextureRegion(RenderPainter& painter, TextureCache& textures,
                       const std::shared_ptr<const Texture>& texture, const Rect& pixels,
                       const ScreenQuad& quad, Color tint, float drawScale);

// Draws `region` of `sprite` (fractions of its rectangle, origin bottom-left) into `quad`,
// from the texture made for `drawScale` output pixels per sprite pixel.
void drawSprite(RenderPainter& painter, TextureCache& textures, const Sprite& sprite, const Rect& region,
                const ScreenQuad& quad, Color tint, float drawScale);

// A point of the sprite (fractions of its rectangle, origin bottom-left) as texture
// coordinates for triangles (0..1 over the whole texture, origin top-left).
SDL_FPoint spriteUv(const Sprite& sprite, Vec2 unit);

} // namespace pm
