#pragma once
// A ship's wake: bow spray and stern trails whose emission and speed follow the ship's
// speed (none below 0.4), turned with the ship, and kept on the water when the world is
// re-centred. The left stern trail is a mirrored copy of the right one made at start. A
// component on a child of the ship's object; without a ship it removes its object.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/render/ParticleSystem.h"

class Ship;
template <class T> class TypeBuilder;

class Killwater : public Component {
public:
    void Start() override;
    void LateUpdate() override;
    static void Describe(TypeBuilder<Killwater>& type);

    // Stern particles per second at a ship speed (the bow emits 25 times as many).
    static float Rate(float speed) { return speed < 0.4f ? 0 : speed * 0.5f; }

    void MoveParticles(ParticleSystem& emitter, const Vector3& offset);

    Ref<ParticleSystem> bowRight, bowLeft, center, right, left;
    Ref<Ship> ship;
    Vector3 lastPos;

private:
    Routine Init();
    std::vector<Particle> buffer_;
};
