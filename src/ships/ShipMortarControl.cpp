// The ship's side of the weapons it aims itself: the deck mortar's bearing (turned in
// steps of 45 degrees) and its shot, taken from the hold; and the directional cannon's aim
// and shoot mode on a ship with the nautilus flag. (The turret's motion each frame and its
// aiming markers are not built yet.)

#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "ships/Cannon.h"
#include "ships/Mortar.h"
#include "ships/Ship.h"
#include "state/eCargo.h"

namespace {
void TurnMortar(Mortar& m, float yaw) {
    Vector3 e = m.transform()->localEulerAngles();
    m.transform()->SetLocalEulerAngles(Vector3(e.x, yaw, e.z));
}
}  // namespace

Mortar* Ship::GetMortar() const { return mortar.get(); }

void Ship::RegisterMortar(Mortar* m) {
    mortar = m;
    if (m != nullptr) TurnMortar(*m, mortarAngle);
}

bool Ship::MoveMortar() {
    if (HaveDirectionalCannon()) return false;
    mortarAngle -= 45;
    if (mortarAngle < 0) mortarAngle += 360;
    // Without a mortar the bearing has changed all the same.
    if (!mortar) return false;
    TurnMortar(*mortar, mortarAngle);
    // Telling a match's peers of the new bearing comes with the match packets.
    return true;
}

void Ship::OnRemoteMoveMortar(float angle) { mortarAngle = angle; }

bool Ship::FireMortar() {
    if (MultiplayerGame::instance && !MultiplayerGame::instance->gameConfig.useMortars) return false;
    const int shells = static_cast<int>(eCargo::explball);
    if (!mortar || GetCargoCount(shells) < 1) return false;
    // A mortar still reloading did not fire: the answer says so, so that the controls do
    // not count it as a shot.
    if (!mortar->Fire()) return false;
    AddAmmo(shells, -1);
    netFireMortar = true;
    // The tutorial step, the match's note of the shot and the sound of the active ship
    // come with the tutorial's steps, the match packets and the sound manager.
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
