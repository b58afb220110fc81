#pragma once
// The shot of a fort gun: it flies at 100 units per second, touches nothing during its
// first second and strikes any ship, whatever its party. Owns itself; see CannonBallBase.
#include "platform/core/Routine.h"
#include "ships/CannonBallBase.h"

class SphereCollider;

class CannonBall_Fort : public CannonBallBase {
public:
    Ref<SphereCollider> sc;
    static inline float damageMul = 1;
    static inline int fireParty = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<CannonBall_Fort>& type);

protected:
    bool HitZone(Ship_Collision& zone) override;

private:
    Routine Launch();
};
