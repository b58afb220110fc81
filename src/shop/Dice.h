#pragma once
// One die of the dice game: thrown from where it started with a random turn, moved by its
// rigid body, and read at rest by the local axis that points up (+Y 1, -Y 6, +X 5, -X 2,
// +Z 3, -Z 4; the die's model follows this). Owned by its game object in the scene
// "DailyReward".
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Rigidbody;
template <class T> class TypeBuilder;

class Dice : public Component {
public:
    // Below this speed the die counts as at rest.
    static constexpr float restSpeed = 0.05f;

    void Awake() override;
    void Start() override;

    // Remembers the position every throw starts from.
    void Init();
    // From the start position with a random turn, away from the player (ThrowBack: towards).
    void Throw();
    void ThrowBack();
    // A small push of a die that is in play, to bring it off an edge.
    void Shake();
    // At rest with a face up; the face is kept until the next throw or shake.
    bool IsReady();
    // The face up: the kept one, else the one read from the axes now; 0 when none points
    // up within `max`.
    int Result() const;

    Vector3 pos;
    int readyResult = -1;
    Ref<Rigidbody> rb;
    float max = 0.97f;

    static void Describe(TypeBuilder<Dice>& type);

private:
    void ThrowWith(float forwardSpeed);
};
