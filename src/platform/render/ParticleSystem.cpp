/*
 * Simulates particles on the CPU and keeps the list of enabled emitters. Each Update ages and
 * moves the live particles, closes the gaps left by dead ones, then turns the emission rate into a
 * whole number for Emit. Emit and the refill in Update share particles_, with maxParticles
 * limiting what Emit adds. New particles come after the movement step, so they stay at the emitter
 * until the next Update.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Materials.h"

namespace {
// spreadAngle is in degrees while the rotations are in radians, so only the cone angle is
// converted.
constexpr float degToRad = 3.14159265f / 180;
}  // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
    type.Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("rotationSpread", &ParticleSystem::rotationSpread)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("drag", &ParticleSystem::drag)
        .Field("sizeGrowth", &ParticleSystem::sizeGrowth)
        .Field("fadeOut", &ParticleSystem::fadeOut)
        .Field("emitting", &ParticleSystem::emitting)
        .Field("material", &ParticleSystem::material);
}
// Taken out here as well as in OnDisable, so the shared list keeps no pointer to a destroyed
// emitter.
ParticleSystem::~ParticleSystem() { ActiveList<ParticleSystem>::Shared().Remove(listed_); }
void ParticleSystem::OnEnable() { ActiveList<ParticleSystem>::Shared().Add(this, listed_); }
void ParticleSystem::OnDisable() { ActiveList<ParticleSystem>::Shared().Remove(listed_); }
const std::vector<ParticleSystem*>& ParticleSystem::enabledSystems() { return ActiveList<ParticleSystem>::Shared().Items(); }

REGISTER_COMPONENT(ParticleSystem, Component)

float ParticleSystem::Next() {
    // Unsigned arithmetic wraps at 2^32, which the sequence relies on. Dropping the low 8 bits
    // leaves 24, which a float holds exactly, so the result can be 0 but stays below 1. Every
    // emitter starts from the same seed_.
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int n) {
    // With 100 allowed and 95 alive, Emit(20) adds 5. A full list, or one that SetParticles filled
    // past the maximum, gives zero or less and adds nothing.
    n = std::min(n, maxParticles - static_cast<int>(particles_.size()));
    if (n <= 0) return;
    // The emitter's frame, read once for the burst.
    const Transform* t = transform();
    const Vector3 f = t->forward(), r = t->right(), u = t->up(), at = t->position();
    for (int i = 0; i < n; ++i) {
        // A direction within the cone about the forward axis.
        const float spread = spreadAngle * degToRad * std::sqrt(Next());
        const float around = 2 * 3.14159265f * Next();
        const Vector3 dir = f * std::cos(spread) + (r * std::cos(around) + u * std::sin(around)) * std::sin(spread);
        Particle p;
        p.position = at;
        p.velocity = dir * startSpeed;
        // rotationSpread is the full width: the default of pi turns a particle up to a quarter
        // turn either way.
        p.rotation = startRotation + rotationSpread * (Next() - 0.5f);
        p.size = startSize;
        // The minimum keeps the division by startLifetime in Update away from zero.
        p.startLifetime = p.remainingLifetime = std::max(startLifetime, 0.001f);
        p.color = startColor;
        particles_.push_back(p);
    }
}

// `out` is not resized: its size limits the copy, and entries past the returned count keep their
// old values.
int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    const size_t n = std::min(particles_.size(), out.size());
    std::copy_n(particles_.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
    // A negative count is taken as 0 and clears the list.
    const size_t n = std::min(in.size(), static_cast<size_t>(std::max(count, 0)));
    particles_.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    // Without the lower limit, a drag of 2 over a one second step would give -1 and turn particles
    // round; at 0 they stop.
    const float keep = std::max(0.0f, 1 - drag * dt), fall = gravity * dt, grow = sizeGrowth * dt;
    // One pass: the particles that live on move up over the ones that died, in order.
    size_t kept = 0;
    for (size_t i = 0, n = particles_.size(); i < n; ++i) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) continue;
        p.velocity = p.velocity * keep;
        p.velocity.y -= fall;
        p.position = p.position + p.velocity * dt;
        p.size = std::max(0.0f, p.size + grow);
        // Worked out from startColor each time, so rounding does not build up: 0.5 of 2 seconds
        // left gives a quarter of the starting alpha.
        if (fadeOut) p.color.a = startColor.a * std::clamp(p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
        if (kept != i) particles_[kept] = p;
        ++kept;
    }
    particles_.resize(kept);
    if (!emitting || emissionRate <= 0) return;
    // Carries fractions between frames: at 10 per second and steps of 0.016, the seventh reaches
    // 1.12, emits one and keeps 0.12. The whole part is spent even when the list is full, so no
    // backlog bursts out later.
    pending_ += emissionRate * dt;
    const int n = static_cast<int>(pending_);
    pending_ -= static_cast<float>(n);
    Emit(n);
}
