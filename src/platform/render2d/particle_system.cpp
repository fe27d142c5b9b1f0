// Particle emission over each cycle, integration under gravity, death, and the stop action.
#include "platform/render2d/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/render2d/particle_shape.h"
#include "platform/scene/engine.h"

namespace pm {

namespace {
// A shorter cycle would wrap too many times within one frame.
constexpr float kMinDuration = 0.01f;
// Bounds the cycles one simulate() call walks through, should a frame be very long.
constexpr int kMaxCyclesPerStep = 1000;

// A range with equal ends makes no call to `random`, so a fixed value does not shift the sequence
// of random numbers for what is drawn after it.
float draw(MinMax v, Random& random)
{
    return v.min == v.max ? v.min : random.range(v.min, v.max);
}

// Multiplies channel by channel, alpha included, so an alpha of 0.5 over one of 0.5 gives 0.25.
Color tint(Color a, Color b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
} // namespace

void ParticleSystem::awake()
{
    fitStorage();
}

void ParticleSystem::onEnable()
{
    if (m_main.playOnAwake) play();
}

// Hiding the object ends the effect; playOnAwake starts it afresh when the object is shown again.
void ParticleSystem::onDisable()
{
    stop(ParticleStopBehavior::StopEmittingAndClear);
    // Without this the next simulate() would see a system that was alive and now is not, and would
    // run the stop action although the object was merely hidden.
    m_wasAlive = false;
}

void ParticleSystem::update()
{
    simulate(engine().time().deltaTime());
}

// Called before each use of the storage, so a change to maxParticles takes effect at the next step
// or emission. A negative limit counts as 0, and lowering the limit drops the particles beyond the
// new end. A resize may move the storage, so a span taken from particles() must not be kept across
// it.
void ParticleSystem::fitStorage()
{
    const size_t capacity = static_cast<size_t>(std::max(0, m_main.maxParticles));
    if (m_particles.size() != capacity) m_particles.resize(capacity);
    m_count = std::min(m_count, static_cast<int>(capacity));
}

void ParticleSystem::play()
{
    if (m_playing) return;
    fitStorage();
    m_playing = true;
    m_cycleDone = false;
    m_time = 0;
    m_delayLeft = std::max(0.0f, m_main.startDelay);
    m_rateCarry = 0;
    // Set even before anything is emitted, so a run that ends without a single particle still
    // reaches the stop action.
    m_wasAlive = true;
}

// Does not run the stop action itself: m_wasAlive stays set, and the next simulate() that finds no
// particle left runs it.
void ParticleSystem::stop(ParticleStopBehavior behavior)
{
    m_playing = false;
    m_cycleDone = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) clear();
}

void ParticleSystem::clear()
{
    m_count = 0;
}

bool ParticleSystem::isEmitting() const
{
    return m_playing && !m_cycleDone && m_delayLeft <= 0;
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const
{
    return m_main.simulationSpace == ParticleSimulationSpace::Local ? transform().transformPoint(p.position)
                                                                    : p.position;
}

void ParticleSystem::emit(int count)
{
    fitStorage();
    // Limits the request to the free slots: with room for 100 and 80 alive, a count of 50 gives
    // 20. A negative count or a full system ends at the next line.
    const int n = std::min(count, static_cast<int>(m_particles.size()) - m_count);
    if (n <= 0) return;
    m_wasAlive = true;

    Random& random = engine().random();
    const bool world = m_main.simulationSpace == ParticleSimulationSpace::World;
    const Transform& t = transform();
    // World-space particles are placed by the transform once, at birth, and do not follow the
    // object afterwards; local ones keep the raw spawn values. Directions are only rotated, so the
    // object's scale does not change their speed.
    const Quat rotation = world ? t.rotation() : Quat::identity();
    const Color color =
        m_colorOverLifetime.enabled ? tint(m_main.startColor, m_colorOverLifetime.start) : m_main.startColor;
    for (int i = 0; i < n; ++i)
    {
        const ParticleSpawn spawn = sampleParticleShape(m_shape, random);
        Particle& p = m_particles[static_cast<size_t>(m_count++)];
        p.startLifetime = draw(m_main.startLifetime, random);
        p.remainingLifetime = p.startLifetime;
        const float speed = draw(m_main.startSpeed, random);
        p.size = draw(m_main.startSize, random);
        p.startColor = m_main.startColor;
        p.color = color;
        p.position = world ? t.transformPoint(spawn.position) : spawn.position;
        p.velocity = (world ? rotation * spawn.direction : spawn.direction) * speed;
    }
}

// Existing particles move first, so those emitted below are not aged in the step of their birth
// and can take slots freed by the dead. Negative time counts as 0, but the end check at the bottom
// still runs.
void ParticleSystem::simulate(float dt)
{
    fitStorage();
    dt = std::max(0.0f, dt * m_main.simulationSpeed);
    advanceParticles(dt);

    if (m_playing && !m_cycleDone)
    {
        float remaining = dt;
        if (m_delayLeft > 0)
        {
            // Only the part of the step that the delay uses up is lost: with 0.1 s left to wait
            // and a step of 0.25 s, 0.15 s goes to emission.
            const float waited = std::min(m_delayLeft, remaining);
            m_delayLeft -= waited;
            remaining -= waited;
        }
        const float duration = std::max(kMinDuration, m_main.duration);
        // Walk cycle by cycle so that bursts and the rate see each cycle's own times.
        for (int cycles = 0; remaining > 0 && !m_cycleDone && cycles < kMaxCyclesPerStep; ++cycles)
        {
            // A step is cut at the end of the cycle: at 0.9 s of a looping 1 s cycle, a step of
            // 0.3 s covers 0.1 s here and 0.2 s in the next cycle.
            const float end = std::min(m_time + remaining, duration);
            const float span = end - m_time;
            // The time left can be too small to change m_time in float arithmetic; without this
            // the loop would spin without progress.
            if (span <= 0 && end < duration) break;
            if (m_emission.enabled)
            {
                // Whole particles are emitted and the fraction is kept, so low rates work at any
                // frame rate: 10 per second over steps of 0.016 s adds 0.16 each time, and the
                // seventh step reaches 1.12, emits one and keeps 0.12.
                m_rateCarry += std::max(0.0f, m_emission.rateOverTime) * span;
                const float whole = std::floor(m_rateCarry);
                m_rateCarry -= whole;
                emit(static_cast<int>(whole));
                emitBursts(m_time, end);
            }
            remaining -= span;
            m_time = end;
            if (m_time >= duration)
            {
                if (m_main.loop)
                    m_time = 0;
                else
                    m_cycleDone = true;
            }
        }
    }
    if (m_cycleDone && m_count == 0)
    {
        m_playing = false;
        m_cycleDone = false;
    }

    const bool alive = isAlive();
    const bool ended = m_wasAlive && !alive;
    // Stored before the action runs, because the action may disable or destroy the object; nothing
    // here touches the members after it.
    m_wasAlive = alive;
    if (ended) runStopAction();
}

// The interval includes `from` but not `to`, so a burst on the border of two steps fires once, in
// the later one. One placed exactly at the cycle's duration does not fire. A burst at 0.2 s with 3
// cycles every 0.3 s fires at 0.2, 0.5 and 0.8 s; a cycle count below 1 counts as one.
void ParticleSystem::emitBursts(float from, float to)
{
    for (const ParticleBurst& b : m_emission.bursts)
        for (int k = 0; k < std::max(1, b.cycles); ++k)
        {
            const float at = b.time + static_cast<float>(k) * b.repeatInterval;
            if (at >= to) break;
            if (at >= from) emit(b.count);
        }
}

void ParticleSystem::advanceParticles(float dt)
{
    if (m_count == 0 || dt <= 0) return;
    Vec3 gravity{0, -kGravity * m_main.gravityModifier, 0};
    // Gravity pulls down in the world, so a rotated local-space system sees it turned.
    if (m_main.simulationSpace == ParticleSimulationSpace::Local && gravity.y != 0)
        gravity = transform().rotation().inverse() * gravity;
    const Vec3 dv = gravity * dt;

    for (int i = 0; i < m_count;)
    {
        Particle& p = m_particles[static_cast<size_t>(i)];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0)
        {
            // Order is not kept: the last particle fills the gap.
            p = m_particles[static_cast<size_t>(--m_count)];
            // `i` stays, since the particle just moved into this slot has not been advanced yet.
            continue;
        }
        // Velocity changes before position, so this step's gravity already acts on this step's
        // movement.
        p.velocity += dv;
        p.position += p.velocity * dt;
        if (m_colorOverLifetime.enabled)
        {
            // Runs from 0 at birth to 1 at death: 1 s left of 4 s gives 0.75.
            const float age = p.startLifetime > 0 ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
            // Starts from startColor each time; tinting p.color again would multiply the fade in
            // once per frame.
            p.color = tint(p.startColor, lerp(m_colorOverLifetime.start, m_colorOverLifetime.end, age));
        }
        ++i;
    }
}

void ParticleSystem::runStopAction()
{
    switch (m_main.stopAction)
    {
    case ParticleStopAction::None:
        break;
    case ParticleStopAction::Disable:
        gameObject().setActive(false);
        break;
    case ParticleStopAction::Destroy:
        engine().destroy(gameObject());
        break;
    }
}

} // namespace pm
