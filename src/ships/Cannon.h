#pragma once
// One gun of a battery: holds one load put in by its battery, shows itself (or its gun port),
// fires its ball with a muzzle effect after its own delay, and can be knocked out (with an
// explosion and a flying gun) and mounted again. The battery keeps all the bookkeeping of
// ammunition and reload. A component on a child of the battery; the ship owns both.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class GameObject;
class Mesh;
class MeshRenderer;
class Ship;
class Transform;
template <class T> class TypeBuilder;

class Cannon : public Component {
public:
    // The shot: takes the load at once, waits `delay`, then places the ball (see Cannon.cpp).
    Routine Fire(float angle, bool ammoDouble, int party, float shootOffset, float damMul, float explode);
    void LoadAmmo(GameObject* ball) { ammoTemplate = ball; }
    void Unload() { ammoTemplate = nullptr; }
    bool HasAmmo() const { return static_cast<bool>(ammoTemplate); }
    bool Exist() const { return exist; }
    void SetShip(Ship* s) { ship = s; }
    void SetDelay(float a) { delay = a; }
    void SetDamgeMul(float a) { damageMul = a; }
    // Gun-port cannons show the open port in guns mode while mounted, else the closed one;
    // other cannons are seen exactly while mounted.
    void UpdateMesh();
    // Unmounts silently; with explosion and debris.
    void DestroyNow();
    void DestroyFly();
    void MountCannon();

    void Awake() override;
    static void Describe(TypeBuilder<Cannon>& type);

    // The muzzle point and the muzzle effects: near, far (camera beyond 200 units), and the
    // two low-detail effects used in turn.
    Ref<Transform> pos;
    Ref<GameObject> shoot, shootDistant, shootLow, shootLow2;
    // Degrees of yaw added to every shot.
    float addAngle = 0;
    bool lowResShoot = false;
    Ref<GameObject> cannonFly;
    bool inWall = false;
    Ref<Ship> ship;
    // The loaded ball template; none = empty.
    Ref<GameObject> ammoTemplate;
    float damageMul = 1;
    // Seconds between the battery's order and the shot.
    float delay = 0;
    std::shared_ptr<Mesh> closeMesh, openMesh;
    bool exist = true;
    Ref<MeshRenderer> r;

    // Alternates with every low-detail shot of any cannon.
    static inline bool even = false;
    static inline Ref<GameObject> cannonExpl;
    static void ResetForTests() {
        even = false;
        cannonExpl = nullptr;
    }

private:
    // The point of the muzzle (the cannon's own position without a muzzle point).
    Transform* Muzzle() const;
    // Gives the balls of a shot still waiting its delay back to the ship's hold.
    void ReturnPendingShot();
    Ref<GameObject> pendingShot_;
    int pendingBalls_ = 0;
};
