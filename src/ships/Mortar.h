#pragma once
// The deck mortar of a ship with the mortar upgrade or a directional cannon: it throws one
// heavy shell high along the ship's mortar bearing, at most once per reload. The ship takes
// the shell from its hold (Ship::FireMortar). A component on the ship model; a ship without
// the upgrade drops it when it first runs.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Ship;
class Transform;
template <class T> class TypeBuilder;

class Mortar : public Component {
public:
    // Fires when reloaded: true when a shell left.
    bool Fire();
    // A peer's shot is replayed at once, whatever the reload.
    void NetFire();
    // 1 when never fired, else the share of the reload done (at most 1).
    float GetFireProgress() const;
    void DestroyNow();
    void Load() {}
    // The shell template is shared by every mortar: unloading one leaves it to the others.
    void Unload() {}
    bool HasAmmo() const { return static_cast<bool>(ammoTemplate); }

    void Awake() override;
    void Start() override;
    static void Describe(TypeBuilder<Mortar>& type);
    static void ResetForTests();

    // The muzzle.
    Ref<Transform> pos;
    Ref<Ship> ship;
    float shootDelay = 2;
    float damageMul = 1;
    // Game time of the last shot; 0 = never fired.
    float timeShot = 0;

    static inline Ref<GameObject> shoot;
    static inline Ref<GameObject> ammoTemplate;
    // Elevation of the shells in degrees.
    static inline float mortarAngle = 64;
    // Shells fired by all mortars so far; it spreads the shots in a fixed cycle.
    static inline int fired = 0;
};
