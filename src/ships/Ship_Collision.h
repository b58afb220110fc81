#pragma once
// A hit zone of a ship model: one on every collider that can be hit (the hull, the sails,
// the ram bow). It finds its ship among its parents when it is made and turns the hits of
// projectiles and traps into the ship's damage by kind (see Ship_Collision.cpp). Owned by
// the ship model's collider object.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ships/hpType.h"

class Ship;
template <class T> class TypeBuilder;

class Ship_Collision : public Component {
public:
    Ship* GetShip() const;
    // A ship does not hit its own party: true when the party differs from the ship's.
    bool CanHit(int party) const;
    void Hit(float damage, hpType hitType, int byParty, float explode);

    void Awake() override;
    static void Describe(TypeBuilder<Ship_Collision>& type);

    hpType type = hpType::hull;
    Ref<Ship> ship;
};
