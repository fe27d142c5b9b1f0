// Picks where a new particle starts and which way it flies, from the shape module.
#pragma once

#include "platform/render2d/particle_modules.h"

namespace pm {

class Random;

struct ParticleSpawn
{
    Vec3 position;  // local to the system
    Vec3 direction; // unit length, local to the system
};

ParticleSpawn sampleParticleShape(const ParticleShapeModule& shape, Random& random);

} // namespace pm
