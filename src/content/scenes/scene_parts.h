// Pieces the scene installers share: the reference screen, the world point under a canvas
// point, and small builders for canvases, world sprites, burst emitters, pool templates and
// hidden panels.
#pragma once

#include <string>

#include "platform/math/vec.h"
#include "platform/render2d/particle_system.h"
#include "platform/render2d/sprite.h"
#include "platform/render2d/sprite_renderer.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"

namespace content {

inline constexpr float kUnitsPerWorldUnit = 100.0f;
inline constexpr pm::Vec2 kReference{1080, 1920};

// The world point under a canvas point of the reference screen.
pm::Vec3 worldAt(pm::Vec2 canvas);
// A canvas point measured from the top of the reference screen, as the style guide's layout table has it.
inline pm::Vec2 down(float x, float yFromTop)
{
    return {x, kReference.y - yFromTop};
}

// The sprite at a resources path ("Sprites/coin"), or none for an empty path.
pm::SpritePtr sprite(const std::string& path);

// A root canvas scaled from the reference screen.
pm::Canvas& makeCanvas(pm::Engine& e, const std::string& name, int sortingOrder);

pm::SpriteRenderer& worldSprite(pm::Engine& e, const std::string& name, pm::Transform* parent, pm::Vec3 local,
                                const std::string& path, int order);

// An emitter that only emits when the game asks (emit(n)), never by itself.
pm::ParticleSystem& burstEmitter(pm::Engine& e, const std::string& name, pm::Transform* parent,
                                 pm::Vec3 local, const std::string& particleSprite, int order);

// A falling object of the pools: a sprite the game moves itself, and a trigger to tap.
pm::GameObject& fallingTemplate(pm::Engine& e, pm::Transform& parent, const std::string& name,
                                const std::string& path);

// A short burst of particles that plays when its pooled object is shown and then switches
// the object off.
pm::GameObject& pickupBurst(pm::Engine& e, pm::Transform& parent, const std::string& name,
                            const std::string& path);

// A full-screen dimmed panel that stays hidden until something opens it.
pm::GameObject& hiddenPanel(pm::Engine& e, pm::Transform& parent, const std::string& name);

} // namespace content
