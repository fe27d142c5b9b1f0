// How a particle system on the same object is drawn: the sprite for each particle and
// where it sorts. The desktop renderer reads the particles from the ParticleSystem.
#pragma once

#include "platform/render2d/renderer.h"
#include "platform/render2d/sprite.h"

namespace pm {

class ParticleSystemRenderer : public Behaviour<ParticleSystemRenderer, Renderer>
{
public:
    // Drawn at each particle's position, sized by its size and tinted by its colour;
    // without one particles are drawn as plain squares.
    const SpritePtr& sprite() const { return m_sprite; }
    void setSprite(SpritePtr sprite) { m_sprite = std::move(sprite); }

    const char* typeName() const override { return "ParticleSystemRenderer"; }

private:
    SpritePtr m_sprite;
};

} // namespace pm
