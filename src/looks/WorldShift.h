#pragma once
// Keeps particles on the water when the floating origin shifts the world: a jump of more
// than 100 units between two frames is such a shift, and the live particles of an
// emitter are moved by it. The buffer is reused while it holds the emitter's maximum.
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/render/ParticleSystem.h"

class WorldShift {
public:
    // A move from `last` to `now` is a shift of the world.
    static bool IsShift(const Vector3& last, const Vector3& now) { return (now - last).sqrMagnitude() > 10000; }
    static void MoveParticles(ParticleSystem& emitter, const Vector3& offset, std::vector<Particle>& buffer);
};
