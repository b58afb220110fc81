/*
 * Reads an emitter's live particles into the caller's buffer, adds the offset to each position and
 * writes them back.
 */
#include "looks/WorldShift.h"

void WorldShift::MoveParticles(ParticleSystem& emitter, const Vector3& offset, std::vector<Particle>& buffer) {
    const size_t needed = static_cast<size_t>(std::max(emitter.maxParticles, 0));
    // The buffer only grows, so emitters of different sizes can share it.
    if (buffer.size() < needed) buffer.assign(needed, Particle{});
    const int n = emitter.GetParticles(buffer);
    for (int i = 0; i < n; ++i) buffer[static_cast<size_t>(i)].position = buffer[static_cast<size_t>(i)].position + offset;
    emitter.SetParticles(buffer, n);
}
