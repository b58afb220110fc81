/*
 * Fires, hides and restores a single gun. Its battery puts a ball template in, and Fire takes it
 * out, waits, writes the damage, party and explosion values into CannonBall's statics and then
 * makes the ball, which reads them as it wakes. While a shot waits it is kept as pending, so that
 * DestroyNow can hand its balls back to the ship. The knock-out and mount methods change the exist
 * flag and then let UpdateMesh bring the looks in line with it.
 */
#include "ships/Cannon.h"

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Models.h"
#include "platform/render/MeshRenderer.h"
#include "ships/CameraMovement.h"
#include "ships/CannonBall.h"
#include "ships/CannonBattery.h"
#include "ships/Ship.h"
#include "ships/ShipEffects.h"

void Cannon::Describe(TypeBuilder<Cannon>& type) {
    type.Field("pos", &Cannon::pos)
        .Field("shoot", &Cannon::shoot)
        .Field("shootDistant", &Cannon::shootDistant)
        .Field("shootLow", &Cannon::shootLow)
        .Field("shootLow2", &Cannon::shootLow2)
        .Field("cannonFly", &Cannon::cannonFly)
        .Field("inWall", &Cannon::inWall)
        .Field("closeMesh", &Cannon::closeMesh)
        .Field("openMesh", &Cannon::openMesh);
}

REGISTER_COMPONENT(Cannon, Component)

void Cannon::Awake() {
    r = GetComponent<MeshRenderer>();
    // The muzzle point serves only as a position, so its object is switched off. When it is the
    // cannon's own transform it must stay on, or the whole gun would go inactive.
    if (pos && pos.get() != transform()) pos->gameObject()->SetActive(false);
    if (!shoot || !shootLow || !shootDistant) Log::Error("Cannon has no shoot particle " + gameObject()->name());
    UpdateMesh();
}

Transform* Cannon::Muzzle() const { return pos ? pos.get() : transform(); }

Routine Cannon::Fire(float angle, bool ammoDouble, int party, float shootOffset, float damMul, float explode) {
    if (!ammoTemplate) co_return;
    Ref<GameObject> ball = ammoTemplate;
    // Emptied before the wait, so the battery can load the next ball while this one is still
    // pending.
    ammoTemplate = nullptr;
    // The shot is held until it leaves the muzzle: a cannon knocked out meanwhile gives its
    // balls back to the hold (DestroyNow), so that none are lost.
    pendingShot_ = ball;
    pendingBalls_ = ammoDouble ? 2 : 1;
    if (delay > 0) co_await WaitForSeconds{delay};
    // Both tests are needed: a gun knocked out and mounted again during the wait exists once more,
    // but its pending shot has already been handed back and must not fly.
    if (!exist || !pendingShot_) {
        ReturnPendingShot();
        co_return;
    }
    pendingShot_ = nullptr;
    if (!ball) co_return;

    // The flag is shared by all cannons and flips for full-detail shots too, so neighbouring guns
    // tend to differ in their effect.
    bool wasEven = even;
    even = !even;
    GameObject* effect;
    if (lowResShoot) {
        effect = wasEven ? shootLow2.get() : shootLow.get();
    } else {
        Transform* cam = CameraMovement::t.get();
        // Compares squares, 40000 being 200 * 200, to spare a root. Without a camera the near
        // effect is used.
        bool far = cam != nullptr && (cam->position() - transform()->position()).sqrMagnitude() > 40000;
        effect = far ? shootDistant.get() : shoot.get();
    }

    // These must be written before Instantiate, because the ball copies them in Awake. A gun at
    // 1.2 with a double load and damMul 1 hands over 2.4, so a ball of damage 10 starts at 24.
    CannonBall::damageMul = damageMul * (ammoDouble ? 2.0f : 1.0f) * damMul;
    CannonBall::fireParty = party;
    CannonBall::setExplode = explode;
    Transform* muzzle = Muzzle();
    Transform* battery = transform()->parent();
    Quaternion batteryRotation = battery != nullptr ? battery->rotation() : transform()->rotation();
    GameObject* copy = Object::Instantiate(*ball, muzzle->position() + transform()->forward() * 5, batteryRotation);
    if (copy != nullptr) {
        // Yaw and roll come from the battery's rotation, while the pitch is replaced: with angle
        // 3, height 2 and no scatter it is -3 + 2 = -1.
        Vector3 e = copy->transform()->eulerAngles();
        // A negative pitch raises the shot; a gun one unit higher shoots one degree lower.
        float pitch = Random::Range(-0.5f, 0.5f) - angle + transform()->position().y;
        float yaw = e.y + addAngle + shootOffset;
        if (ship && ship->HaveDirectionalCannon()) yaw += transform()->localEulerAngles().y;
        copy->transform()->SetEulerAngles(Vector3(pitch, yaw, e.z));
    }
    if (GameObject* fx = ShipEffects::Place(effect, muzzle->position(), transform()->rotation(), 11))
        if (gameObject()->activeInHierarchy()) fx->transform()->SetParent(transform(), true);
}

void Cannon::ReturnPendingShot() {
    if (!pendingShot_) return;
    // A template that is not one of the four kinds gives -1 and adds nothing to the hold. The shot
    // is cleared either way, so a second call does nothing.
    int kind = CannonBattery::AmmoKindOf(pendingShot_.get());
    if (ship && kind >= 0) ship->AddAmmo(kind, pendingBalls_);
    pendingShot_ = nullptr;
}

void Cannon::UpdateMesh() {
    if (!ship || !r) return;
    if (inWall) {
        const std::shared_ptr<Mesh>& want = ship->mode == eShipMode::guns && exist ? openMesh : closeMesh;
        if (auto* f = GetComponent<MeshFilter>(); f != nullptr && f->sharedMesh() != want) f->SetSharedMesh(want);
        r->SetEnabled(true);
    } else {
        r->SetEnabled(exist);
    }
}

void Cannon::DestroyNow() {
    exist = false;
    ReturnPendingShot();
    // Set here as well because UpdateMesh returns early without a ship. A gun in the wall stays
    // visible to show its closed port.
    if (r) r->SetEnabled(inWall);
    if (!inWall) gameObject()->SetActive(false);
    UpdateMesh();
}

void Cannon::DestroyFly() {
    Transform* t = transform();
    ShipEffects::Place(ShipEffects::Load(cannonExpl, "Expl_Cannon"), t->position() + Vector3::up, t->rotation(), 5);
    if (cannonFly) {
        if (GameObject* fly = Object::Instantiate(*cannonFly, t->position(), t->rotation()))
            fly->transform()->SetLocalScale(t->localScale());
    }
    // Comes last, since it may deactivate the object whose position, rotation and scale the debris
    // has just copied.
    DestroyNow();
}

void Cannon::MountCannon() {
    gameObject()->SetActive(true);
    exist = true;
    if (r) r->SetEnabled(true);
    UpdateMesh();
}

REGISTER_TEST_RESET(Cannon)
