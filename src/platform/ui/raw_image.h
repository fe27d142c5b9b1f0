// A texture drawn in its rectangle through a UV window (no sprite, no slicing).
#pragma once

#include <memory>

#include "platform/render2d/sprite.h"
#include "platform/ui/graphic.h"

namespace pm {

class RawImage : public Behaviour<RawImage, Graphic>
{
public:
    const std::shared_ptr<const Texture>& texture() const { return m_texture; }
    void setTexture(std::shared_ptr<const Texture> texture) { m_texture = std::move(texture); }
    // Part of the texture shown, in 0..1 texture coordinates (origin lower-left).
    Rect uvRect() const { return m_uvRect; }
    void setUvRect(Rect uv) { m_uvRect = uv; }

private:
    std::shared_ptr<const Texture> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};

} // namespace pm
