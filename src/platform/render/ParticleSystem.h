#pragma once
// A particle emitter: emits particles at its object's place at a rate per second (or in
// bursts by Emit), each moving from its start speed along the object's forward axis
// (spread within a cone), under gravity and drag, growing and fading over its lifetime;
// live particles are simulated in world space and can be read and written back (so a
// shift of the world can move them). Drawn as camera-facing quads with its material, one
// draw per emitter. Its random spread has a generator of its own, so particles never
// change the game's random sequence. A component; game thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ActiveList.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class Material;
template <class T> class TypeBuilder;

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float rotation = 0;  // radians about the view axis
    float size = 1;
    float remainingLifetime = 0;
    float startLifetime = 1;
    Color color{1, 1, 1, 1};
};

class ParticleSystem : public Component {
public:
    ~ParticleSystem() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    // The emitters that work (enabled, on an active object of a loaded scene), in the order
    // in which they were last enabled: the window's renderer reads them every frame.
    static const std::vector<ParticleSystem*>& enabledSystems();
    static void Describe(TypeBuilder<ParticleSystem>& type);

    // Emits n particles now (up to the maximum).
    void Emit(int n);
    void Play() { emitting = true; }
    void Stop() { emitting = false; }
    void Clear() { particles_.clear(); }

    // Copies the live particles into `out` (which must hold maxParticles) and returns how
    // many; writes the first `count` of `in` back as the live particles.
    int GetParticles(std::vector<Particle>& out) const;
    void SetParticles(const std::vector<Particle>& in, int count);
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    int maxParticles = 100;
    float emissionRate = 10;
    float startLifetime = 2;
    float startSpeed = 1;
    float startSize = 1;
    float startRotation = 0;
    // Random extra rotation (radians) and the cone half-angle (degrees) of the start speed.
    float rotationSpread = 3.14159265f;
    float spreadAngle = 15;
    Color startColor{1, 1, 1, 1};
    float gravity = 0;       // units per second² downward (negative rises)
    float drag = 0;          // fraction of the speed lost per second
    float sizeGrowth = 0;    // units per second
    bool fadeOut = true;     // alpha falls to 0 over the lifetime
    bool emitting = true;
    std::shared_ptr<Material> material;

private:
    float Next();  // 0..1 from the emitter's own generator
    std::vector<Particle> particles_;
    float pending_ = 0;
    uint32_t seed_ = 0x9E3779B9u;
    ActiveSlot listed_;
};
