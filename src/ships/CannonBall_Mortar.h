#pragma once
// The shell of a ship's mortar: it jumps 5 units out of the mortar, flies at 45 units per
// second, touches nothing on its way up and, besides ships, tells what else it strikes
// (a fort) of its damage by the message "Hit". Owns itself; see CannonBallBase.
#include "ships/CannonBallBase.h"

class Rigidbody;
class SphereCollider;

class CannonBall_Mortar : public CannonBallBase {
public:
    Ref<SphereCollider> sc;
    Ref<Rigidbody> rb;
    static inline float damageMul = 1;
    static inline int fireParty = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<CannonBall_Mortar>& type);

protected:
    bool HitZone(Ship_Collision& zone) override;
    void HitOther(GameObject& other) override;
};
