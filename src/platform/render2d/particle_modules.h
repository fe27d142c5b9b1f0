// The settings of a particle system, grouped as the familiar modules: main, emission,
// shape and colour over lifetime. Plain data; the system reads them every frame.
#pragma once

#include <vector>

#include "platform/math/vec.h"

namespace pm {

// A value drawn uniformly from [min, max] for each new particle; min == max is a constant.
struct MinMax
{
    float min = 0, max = 0;

    constexpr MinMax() = default;
    constexpr MinMax(float constant) : min(constant), max(constant) {}
    constexpr MinMax(float min_, float max_) : min(min_), max(max_) {}
};

enum class ParticleSimulationSpace
{
    Local,
    World
};
// What happens to the object when the system has stopped and its last particle has died.
enum class ParticleStopAction
{
    None,
    Disable,
    Destroy
};
enum class ParticleStopBehavior
{
    StopEmitting,
    StopEmittingAndClear
};
enum class ParticleShapeType
{
    Circle,
    Cone,
    Box,
    Sphere
};

struct ParticleMainModule
{
    float duration = 5.0f;       // seconds of one emission cycle
    bool loop = true;            // start the next cycle when one ends
    float startDelay = 0.0f;     // seconds after play() before emission begins
    MinMax startLifetime = 5.0f; // seconds
    MinMax startSpeed = 5.0f;    // units per second along the shape's direction
    MinMax startSize = 1.0f;     // world units
    Color startColor = Color::white();
    float gravityModifier = 0.0f; // multiples of 9.81 units/s² pulling down (world -y)
    float simulationSpeed = 1.0f; // multiplier on game time
    int maxParticles = 1000;      // storage is fixed at this many
    bool playOnAwake = true;      // play when the object is shown
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    ParticleStopAction stopAction = ParticleStopAction::None;
};

// `count` particles at `time` seconds into each cycle, repeated `cycles` times `repeatInterval` apart.
struct ParticleBurst
{
    float time = 0.0f;
    int count = 30;
    int cycles = 1;
    float repeatInterval = 0.01f;
};

struct ParticleEmissionModule
{
    bool enabled = true;
    float rateOverTime = 10.0f; // particles per second while emitting
    std::vector<ParticleBurst> bursts;
};

// Where new particles start and which way they fly, in the system's local space. The 2D
// shapes lie in the x-y plane; the cone and the box emit along local +y.
struct ParticleShapeModule
{
    bool enabled = true; // off: every particle starts at the origin flying along +y
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float radius = 1.0f;   // circle, sphere, and the half-width of the cone's base
    float angle = 25.0f;   // cone: degrees between +y and the outermost direction
    Vec3 boxSize{1, 1, 1}; // box: full size along each axis
    Vec3 position;         // offset of the shape from the object
};

// Tint over each particle's life, multiplied into its start colour: `start` at birth
// fading linearly to `end` at death (the default fades alpha out).
struct ParticleColorOverLifetimeModule
{
    bool enabled = false;
    Color start = Color::white();
    Color end = Color::white().withAlpha(0);
};

} // namespace pm
