// Builds particle systems for the tests: configured on an inactive object, then shown,
// as a template in the game would be.
#pragma once

#include <functional>

#include "platform/render2d/particle_system.h"
#include "platform/scene/engine.h"

namespace pm {

// A system configured by `configure` before it is first shown.
inline ParticleSystem& addSystem(Engine& engine, const std::function<void(ParticleSystem&)>& configure)
{
    GameObject& o = engine.createObject("fx");
    o.setActive(false);
    ParticleSystem& ps = o.addComponent<ParticleSystem>();
    configure(ps);
    o.setActive(true);
    return ps;
}

// Not playing, no emission of its own: only emit() makes particles.
inline void manual(ParticleSystem& ps, float lifetime)
{
    ps.main().playOnAwake = false;
    ps.main().startLifetime = lifetime;
    ps.emission().enabled = false;
}

} // namespace pm
