#pragma once
// One gun of a town's fort: an endless routine that waits, looks for a ship in front of the
// gun and fires a fort ball at it, leading the target for a town the player holds and
// scattering around it otherwise. The fort (world/Fort) owns the list of its guns and
// knocks one out per hit. A component of the gun's object in an area scene.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class GameObject;
class Ship;
class Transform;
struct Quaternion;
template <class T> class TypeBuilder;

class CannonFort : public Component {
public:
    // The gun explodes: its renderer shows, the cannon explosion stays 5 s one unit above it
    // and the gun's object goes.
    void Hit();
    // Removes the gun's object without effects.
    void DestroyNow();
    // Fort guns aim by themselves; the ship's fire call does nothing here.
    void Fire(const Quaternion& /*rot*/) {}

    void Awake() override;
    void Start() override;

    static void Describe(TypeBuilder<CannonFort>& type);
    static void ResetForTests();

    // The muzzle; its object is hidden when the gun is made.
    Ref<Transform> pos;
    // The muzzle effect.
    Ref<GameObject> shootDistant;
    // "Ball_Fort" and "Expl_Cannon", loaded on first use and shared by every fort gun.
    static inline Ref<GameObject> ammoTemplate;
    static inline Ref<GameObject> cannonExpl;

private:
    // The firing routine: a first wait of 11 to 17 s, then one look (and maybe a shot) at a
    // time for as long as the gun exists.
    Routine Idle();
    // One look: fires when it may and returns the seconds to wait before the next look.
    float Look();
    // The gun's target, or none: the player's enemies for a town the player holds, else a
    // ship that the town's party treats as an enemy within range.
    Ship* FindTarget(bool conquered, int townParty) const;
    void Shoot(Ship* target, bool conquered);
};
