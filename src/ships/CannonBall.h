#pragma once
// The ball of a ship's cannon: it reads the shooter's hand-over values when it is made,
// flies at 100 units per second (80 for the other ammunition), loses half of its damage
// per second (chain shot keeps it and spins), passes through ships of its own party and
// hands its hit to the struck ship's hit zone. Owns itself; see CannonBallBase.
#include "platform/math/Vector3.h"
#include "ships/CannonBallBase.h"

class CannonBall : public CannonBallBase {
public:
    // Extra explosion strength passed with the hit (the captain's fire bonus).
    float explode = 0;
    // Spin of a chain shot in degrees per second.
    float rot = 0;

    // The hand-over: the world position of the latest hit of any projectile, barrel,
    // collision or fire (the ship's damage model reads it to find the struck side), and the
    // values the shooter writes just before it places a ball.
    static inline Vector3 hitPos;
    static inline float damageMul = 1;
    static inline int fireParty = 0;
    static inline float setExplode = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<CannonBall>& type);
    static void ResetForTests();

protected:
    bool HitZone(Ship_Collision& zone) override;
};
