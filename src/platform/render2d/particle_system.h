// A live particle simulation: emits from a shape while playing, moves particles by
// their velocity under gravity, fades them, and lets them die when their life runs out.
// Storage is fixed at main().maxParticles; simulating never allocates. Hiding the object
// stops and clears the system; playOnAwake plays it again when it is shown.
#pragma once

#include <span>
#include <vector>

#include "platform/render2d/particle_modules.h"
#include "platform/scene/component.h"

namespace pm {

// One particle as the renderer reads it; position and velocity are in the simulation space.
struct Particle
{
    Vec3 position;
    Vec3 velocity; // units per second
    Color startColor;
    Color color;                 // start colour times the colour over lifetime, as drawn
    float size = 1;              // world units
    float startLifetime = 1;     // seconds
    float remainingLifetime = 1; // seconds; the particle dies at 0
};

class ParticleSystem : public Behaviour<ParticleSystem>
{
public:
    // Pull of gravity at gravityModifier 1, units per second squared, downwards.
    static constexpr float kGravity = 9.81f;

    ParticleMainModule& main() { return m_main; }
    const ParticleMainModule& main() const { return m_main; }
    ParticleEmissionModule& emission() { return m_emission; }
    const ParticleEmissionModule& emission() const { return m_emission; }
    ParticleShapeModule& shape() { return m_shape; }
    const ParticleShapeModule& shape() const { return m_shape; }
    ParticleColorOverLifetimeModule& colorOverLifetime() { return m_colorOverLifetime; }
    const ParticleColorOverLifetimeModule& colorOverLifetime() const { return m_colorOverLifetime; }

    // Starts emitting from the beginning of a cycle; does nothing while already playing.
    void play();
    // Ends emission; existing particles live out their lives unless asked to clear.
    void stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every particle at once.
    void clear();
    // Emits `count` particles now, playing or not; those beyond maxParticles are dropped.
    void emit(int count);
    // Advances the simulation by `dt` seconds of game time (the frame update calls it).
    void simulate(float dt);

    // Between play() and stop(); a system that does not loop stops playing once its
    // duration is over and its last particle has died.
    bool isPlaying() const { return m_playing; }
    // Playing and inside the emission time of its cycle.
    bool isEmitting() const;
    // Playing, or particles still alive.
    bool isAlive() const { return m_playing || m_count > 0; }
    int particleCount() const { return m_count; }
    std::span<const Particle> particles() const { return {m_particles.data(), static_cast<size_t>(m_count)}; }
    // A particle's position in world space, whatever the simulation space.
    Vec3 worldPosition(const Particle& p) const;
    // Seconds into the current cycle (after the start delay).
    float time() const { return m_time; }

    const char* typeName() const override { return "ParticleSystem"; }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void fitStorage();
    void emitOne();
    void emitBursts(float from, float to);
    void advanceParticles(float dt);
    void runStopAction();

    ParticleMainModule m_main;
    ParticleEmissionModule m_emission;
    ParticleShapeModule m_shape;
    ParticleColorOverLifetimeModule m_colorOverLifetime;

    std::vector<Particle> m_particles; // sized to maxParticles; the first m_count are alive
    int m_count = 0;
    bool m_playing = false;
    bool m_cycleDone = false; // a non-looping system has used up its duration
    float m_time = 0;         // seconds into the current cycle
    float m_delayLeft = 0;    // start delay still to wait
    float m_rateCarry = 0;    // fraction of a particle owed by the emission rate
    bool m_wasAlive = false;
};

} // namespace pm
