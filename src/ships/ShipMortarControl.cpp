// The ship's side of the weapons it aims itself: the deck mortar's bearing (turned in
// steps of 45 degrees) and its shot, taken from the hold; and the directional cannon of a
// ship with the nautilus flag: its aim, its shoot mode, its motion after each frame's
// updates and the aiming markers the HUD hangs its range markers on.
//
// Angles of the turret are degrees relative to the ship, positive to the right. In normal
// mode its yaw lies in [-130, 130], 0 along the ship's axis; in mortar mode it runs round
// the whole circle and is kept in [0, 360).

#include <cmath>

#include "frame/SoundManager.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "quests/Tutorial.h"
#include "quests/eTutorialStep.h"
#include "ships/CameraMovement.h"
#include "ships/Cannon.h"
#include "ships/Mortar.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/eCargo.h"

namespace {
void SetLocalYaw(Transform& t, float yaw) {
    Vector3 e = t.localEulerAngles();
    t.SetLocalEulerAngles(Vector3{e.x, yaw, e.z});
}

void SetLocalPitch(Transform& t, float pitch) {
    Vector3 e = t.localEulerAngles();
    t.SetLocalEulerAngles(Vector3{pitch, e.y, e.z});
}

// The distance marker's reach: 3 units along the bow, 16 at a quarter turn and beyond;
// the first-person view halves the share of the turn.
float MarkerDistance(float yaw, bool firstPerson) {
    float t = std::min(std::fabs(yaw), 90.0f) / 90.0f;
    if (firstPerson) t *= 0.5f;
    return 13 * std::sqrt(t) + 3;
}
}  // namespace

Mortar* Ship::GetMortar() const { return mortar.get(); }

void Ship::RegisterMortar(Mortar* m) {
    mortar = m;
    if (m != nullptr) SetLocalYaw(*m->transform(), mortarAngle);
}

bool Ship::MoveMortar() {
    if (HaveDirectionalCannon()) return false;
    mortarAngle -= 45;
    if (mortarAngle < 0) mortarAngle += 360;
    // Without a mortar the bearing has changed all the same.
    if (!mortar) return false;
    SetLocalYaw(*mortar->transform(), mortarAngle);
    if (MultiplayerGame* game = MultiplayerGame::instance.get()) game->OnMoveMortar(this, mortarAngle);
    return true;
}

void Ship::OnRemoteMoveMortar(float angle) { mortarAngle = angle; }

bool Ship::FireMortar() {
    if (MultiplayerGame::instance && !MultiplayerGame::instance->gameConfig.useMortars) return false;
    const int shells = ToInt(eCargo::explball);
    if (!mortar || GetCargoCount(shells) < 1) return false;
    // A mortar still reloading did not fire: the answer says so, so that the controls do
    // not count it as a shot.
    if (!mortar->Fire()) return false;
    Tutorial::Solve(eTutorialStep::shootMortar);
    AddAmmo(shells, -1);
    // The shot reaches a match's peers in the ship's next events record.
    netFireMortar = true;
    if (MultiplayerGame* game = MultiplayerGame::instance.get()) game->OnShipShoot(this);
    if (ShipControl::GetShip() == this) SoundManager::Play(eSoundFX::fire);
    return true;
}

Cannon* Ship::GetDirectionalCannonObject() const {
    if (!HaveDirectionalCannon()) return nullptr;
    std::vector<Cannon*> cannons = GetComponentsInChildren<Cannon>(true);
    return cannons.empty() ? nullptr : cannons.front();
}

void Ship::SwitchDirectionalCannonShootMode() {
    if (HaveDirectionalCannon()) directionalCannonMortarMode = !directionalCannonMortarMode;
}

GameObject* Ship::GetDirectionalCannonGunObject() const {
    Cannon* turret = GetDirectionalCannonObject();
    if (turret == nullptr || turret->transform()->childCount() == 0) return nullptr;
    Transform* mount = turret->transform()->GetChild(0);
    if (mount->childCount() == 0) return nullptr;
    return mount->GetChild(0)->gameObject();
}

void Ship::InitDirectionalCannonParticles() {
    if (cannonDirectionParticlesRotObject || !HaveDirectionalCannon()) return;
    Cannon* turret = GetDirectionalCannonObject();
    if (turret == nullptr) return;
    // The turret's place in the ship's frame, turned about the vertical axis only.
    const Vector3 offset = Quaternion::Euler(0, -transform()->localEulerAngles().y, 0) *
                           (turret->transform()->position() - transform()->position());
    GameObject* rot = GameObject::Create("CannonDirectionRot");
    rot->transform()->SetParent(transform(), false);
    rot->transform()->SetLocalPosition(offset);
    GameObject* dist = GameObject::Create("CannonDirectionDist");
    dist->transform()->SetParent(rot->transform(), false);
    dist->transform()->SetLocalPosition(Vector3{0, 0, 0});
    cannonDirectionParticlesRotObject = rot->transform();
    cannonDirectionParticlesDistObject = dist->transform();
}

Transform* Ship::GetCannonDirectionParticlesParent() {
    InitDirectionalCannonParticles();
    return cannonDirectionParticlesDistObject.get();
}

void Ship::LateUpdate() {
    // Only a ship with a turret has a bearing to step; every other ship's turret fields are
    // read only behind the same test, so they are left alone.
    if (IsAlive() && HaveDirectionalCannon()) StepCannonDirection();
}

void Ship::StepCannonDirection() {
    const float dt = Time::deltaTime();
    const float v = nautilusCannonDirSpeedMul * dt;
    const bool firstPerson = CameraMovement::firstPerson;
    const CameraMovement* camera = CameraMovement::instance.get();
    // In guns mode the first-person view aims the turret: it looks where the camera looks
    // (the turret's yaw 0 faces astern).
    const bool aimByView = mode == eShipMode::guns && firstPerson && camera != nullptr;
    if (aimByView)
        cannonTargetDirection = Mathf::NormalizeAngle180(camera->transform()->eulerAngles().y -
                                                         transform()->eulerAngles().y + 180);
    if (directionalCannonMortarMode) {
        const float current = Mathf::NormalizeAngle(cannonCurrDirection);
        const float target = Mathf::NormalizeAngle(cannonTargetDirection);
        // current - target, the short way round, in (-180, 180].
        float d = Mathf::Repeat(current - target, 360);
        if (d > 180) d -= 360;
        float next;
        if (aimByView || v >= std::fabs(d))
            next = target;
        else
            next = d > 0 ? current - v : current + v;
        cannonCurrDirection = Mathf::Repeat(next, 360);
    } else {
        const float current = Mathf::NormalizeAngle180(cannonCurrDirection);
        cannonTargetDirection = Mathf::Clamp(cannonTargetDirection, -nautilusMaxCannonDir, nautilusMaxCannonDir);
        cannonCurrDirection = aimByView ? cannonTargetDirection : Mathf::MoveTowards(current, cannonTargetDirection, v);
    }
    const float elevation = directionalCannonMortarMode ? Mortar::mortarAngle : 0;
    cannonCurrDirectionX = aimByView ? elevation
                                     : Mathf::MoveTowards(cannonCurrDirectionX, elevation,
                                                          nautilusCannonDirXSpeedMul * dt);
    if (Cannon* turret = GetDirectionalCannonObject()) SetLocalYaw(*turret->transform(), cannonCurrDirection);
    if (GameObject* barrel = GetDirectionalCannonGunObject()) SetLocalPitch(*barrel->transform(), cannonCurrDirectionX);
    if (Transform* rot = cannonDirectionParticlesRotObject.get()) SetLocalYaw(*rot, cannonCurrDirection);
    if (Transform* dist = cannonDirectionParticlesDistObject.get()) {
        Vector3 p = dist->localPosition();
        p.z = MarkerDistance(cannonCurrDirection, firstPerson);
        dist->SetLocalPosition(p);
    }
}
