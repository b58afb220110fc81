// The ship's side of its weapons: the four batteries built at start-up from the model and
// the record, the broadside of a battery and the ship it is aimed at, ammunition choice,
// loading and unloading against the hold, the gun counts of the record, the barrel throw
// point and the rum. Batteries are numbered right 0, left 1, front 2, back 3.
#include <algorithm>
#include <cmath>

#include "frame/SoundManager.h"
#include "frame/DevConsole.h"
#include "frame/SoundManager.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/text/Invariant.h"
#include "ships/BarrelTrap.h"
#include "ships/CameraMovement.h"
#include "ships/CannonBattery.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/eCargo.h"
#include "state/Player.h"

namespace {
bool InRange(int direction) { return direction >= 0 && direction < 4; }
}  // namespace

bool Ship::HaveDirectionalCannon() const { return manifest && manifest->nautilus; }

// Sets the angle the turret should turn to. It is ignored in first-person view and limited to
// nautilusMaxCannonDir either way, except in mortar mode, where any angle is accepted.
void Ship::SetCannonDirection(float angle) {
    if (CameraMovement::FirstPersonMode()) return;
    if (!directionalCannonMortarMode) angle = std::clamp(angle, -nautilusMaxCannonDir, nautilusMaxCannonDir);
    cannonTargetDirection = angle;
}

// ---- Batteries ----------------------------------------------------------------------------

void Ship::InitBatteries() {
    // Fills the four slots in steps: the model's batteries go in by their own direction, the left
    // one is copied from the right, and then each one present is set up from the record. Gaps are
    // logged and left null, so users of the slots must check them.
    const std::string& name = gameObject()->name();
    std::vector<CannonBattery*> found = GetComponentsInChildren<CannonBattery>(true);
    battery = {};
    batteriesMade = true;
    // The model carries the right, front and back batteries; the left one is made here.
    if (found.size() != 3) Log::Error("Ilosc baterii !=3 na " + name + " " + std::to_string(found.size()));
    for (CannonBattery* b : found) {
        if (!InRange(b->dir)) {
            Log::Error("Battery of " + name + " has no such direction: " + std::to_string(b->dir));
            continue;
        }
        battery[b->dir] = b;
    }
    // The copy starts at the right battery's place and under the same parent, and FlipX then turns
    // it into the left one. It must be made before the setup loop below, which initialises both
    // sides.
    if (CannonBattery* right = battery[0].get()) {
        Transform* rt = right->transform();
        GameObject* copy = Object::Instantiate(*right->gameObject(), rt->position(), rt->rotation());
        if (copy != nullptr) {
            copy->transform()->SetParent(rt->parent(), true);
            copy->SetName("Battery_left");
            if (auto* left = copy->GetComponent<CannonBattery>()) {
                battery[1] = left;
                left->FlipX();
            }
        }
    }
    for (int i = 0; i < 4; ++i)
        if (!battery[i]) Log::Error("Brak baterii" + std::to_string(i) + "nastatku " + name);
    // Without a record there are no gun counts or ammunition to set up, so the batteries stay in
    // their slots uninitialised.
    if (!manifest) return;
    // The player's ship starts with unloaded guns while at anchor; other ships start loaded.
    const bool load = !(party == playerParty && Player::anchored);
    for (int d = 0; d < 4; ++d) {
        if (!battery[d]) continue;
        bool dbl = false;
        int ammo = manifest->GetBatteryAmmo(d, dbl);
        battery[d]->Init(this, manifest->GetGunsCount(d), load, ammo, dbl);
    }
}

void Ship::AddBattery(CannonBattery* b, int direction) {
    if (!InRange(direction)) {
        Log::Error("Ship.AddBattery: no such direction " + std::to_string(direction));
        return;
    }
    battery[direction] = b;
}

// Returns null both for a direction outside 0 to 3, which is logged, and for an empty slot, which
// is not.
CannonBattery* Ship::GetBattery(int direction) const {
    // Directions come from records and packets too: one outside 0..3 names no battery.
    if (!InRange(direction)) {
        Log::Error("Ship.GetBattery: no battery " + std::to_string(direction) + " on " + gameObject()->name());
        return nullptr;
    }
    return battery[direction].get();
}

// A battery whose guns are all gone counts as absent here, while GetBattery still returns it.
CannonBattery* Ship::GetActiveBattery(int direction) const {
    CannonBattery* b = GetBattery(direction);
    return b != nullptr && b->GetExistingCannons() > 0 ? b : nullptr;
}

bool Ship::CanFire(int direction) const {
    CannonBattery* b = GetBattery(direction);
    return b != nullptr && b->Ready();
}

int Ship::GetGunsCount(int batteryIndex) const {
    CannonBattery* b = GetBattery(batteryIndex);
    return b != nullptr ? b->GetExistingCannons() : 0;
}

int Ship::GetGunsTotalCount() const {
    int n = 0;
    for (int d = 0; d < 4; ++d) n += GetGunsCount(d);
    return n;
}

// Repairs the cannons of one battery, then uses DeactivateBattery to write the new counts into the
// record.
void Ship::ActivateBattery(int direction) {
    if (CannonBattery* b = GetBattery(direction)) b->HealAllCannons();
    DeactivateBattery(direction);
}

// The direction is ignored: the gun counts of all batteries present are copied to the record, and
// no battery is switched off.
void Ship::DeactivateBattery(int /*direction*/) {
    if (!manifest) return;
    for (int d = 0; d < 4; ++d)
        if (battery[d]) manifest->SetGuns(d, battery[d]->GetExistingCannons());
}

// Takes one gun from the first battery that has any, in the order right, left, front, back: with 0
// guns right and 3 left, the left one drops to 2. The record's count is lowered by one as well,
// and a ship without guns is left unchanged.
void Ship::RemoveOneCannon() {
    for (int d = 0; d < 4; ++d) {
        CannonBattery* b = battery[d].get();
        if (b == nullptr || b->GetExistingCannons() < 1) continue;
        b->RemoveOneCannon();
        if (manifest) manifest->SetGuns(d, manifest->GetGunsCount(d) - 1);
        return;
    }
}

// ---- Firing -------------------------------------------------------------------------------

namespace {

// The target fields of a broadside that a match sends with it.
void AimForMatch(Ship& s, int direction, bool logIt) {
    // Three probes look for a target, from the middle of the side, then from its k = 1 end and its
    // k = -1 end; the first ship found is taken.
    Ship* target = s.CastFire(direction, 0);
    if (target == nullptr) target = s.CastFire(direction, 1);
    if (target == nullptr) target = s.CastFire(direction, -1);
    if (target != nullptr) {
        s.netFireAtTargetId = target->manifest ? target->manifest->multiplayerID : -1;
        s.netFireAtTargetParty = target->OwnParty();
        Vector3 to = target->transform()->position() - s.transform()->position();
        // A target at exactly the same position gives no direction to measure, so the angle is 0.
        s.netFireAtTargetRelAngle = to.sqrMagnitude() > 0 ? Vector3::Angle(s.transform()->forward(), to) : 0.0f;
        if (logIt) DevConsole::Log("Fire colTarget - relAngle=" + Invariant::ToString(s.netFireAtTargetRelAngle));
    } else {
        s.netFireAtTargetRelAngle = 0;
        s.netFireAtTargetId = -1;
        s.netFireAtTargetParty = noParty;
        if (logIt) DevConsole::Log("Fire colTarget - none");
    }
    // The match is told last, because it is handed the ship itself and the target fields must be
    // complete by then.
    if (MultiplayerGame* game = MultiplayerGame::instance.get()) game->OnShipShoot(&s);
}

// Fires the battery and notes the shot in the fields that GetPacketEvents later writes. Ammunition
// and double load are read before Fire, so they describe the shot even if firing changes the
// battery. When Fire returns no list, the cannon list becomes empty and is sent as "0".
void NoteShot(Ship& s, CannonBattery& b, int direction) {
    s.netFireDir = direction;
    s.netFire = true;
    s.netAmmo = b.GetAmmo();
    s.netDouble = b.IsDouble();
    std::optional<std::vector<int>> fired = b.Fire();
    s.netFireCannons = fired ? std::move(*fired) : std::vector<int>{};
}

}  // namespace

void Ship::Fire(int direction) {
    // In mortar mode the directional cannon fires the mortar and nothing else.
    if (directionalCannonMortarMode) {
        FireMortar();
        return;
    }
    CannonBattery* b = GetBattery(direction);
    // A battery that is missing or not ready ends the call before any field is touched, so no
    // false shot is reported.
    if (b == nullptr || !b->Ready()) return;
    // The turret stops where it is, unless it follows the first-person view.
    if (manifest && manifest->nautilus && !CameraMovement::FirstPersonMode()) cannonTargetDirection = cannonCurrDirection;
    // The shot is noted before the aim, since AimForMatch ends by reporting the whole ship to the
    // match.
    NoteShot(*this, *b, direction);
    if (MultiplayerGame::instance) AimForMatch(*this, direction, true);
    if (ShipControl::GetShip() == this) SoundManager::Play(eSoundFX::fire);
}

// Like Fire, but without mortar mode, turret stop or sound, and with about an even chance of
// changing to the next ammunition afterwards.
void Ship::FireAndChange(int direction) {
    CannonBattery* b = GetBattery(direction);
    if (b == nullptr || !b->Ready()) return;
    NoteShot(*this, *b, direction);
    // The change comes after NoteShot, so the noted ammunition is the one that was fired.
    if (Random::Range(0, 100) < 50) b->NextAmmo();
    if (MultiplayerGame::instance) AimForMatch(*this, direction, false);
}

// Sweeps a sphere of radius 2 out from one side, as far as the battery's range, and returns the
// ship it meets first. k moves the start along that side: with w = 10, l = 40, direction 0 and k =
// 1 it lies 0.6 * 10 + 2 = 8 to the right and 0.3 * 40 = 12 forward. Null means no battery, no
// hit, a hit on something other than a ship, or this ship itself.
Ship* Ship::CastFire(int direction, float k) const {
    CannonBattery* b = GetBattery(direction);
    if (b == nullptr) return nullptr;
    const Transform* t = transform();
    const float w = sizeV.x, l = sizeV.z;
    const Vector3 p = t->position(), f = t->forward(), r = t->right();
    Vector3 start, along;
    switch (direction) {
        case 0: start = p + r * (0.6f * w + 2) + f * (0.3f * l * k), along = r; break;
        case 1: start = p - r * (0.6f * w + 2) + f * (0.3f * l * k), along = -r; break;
        case 2: start = p + f * (0.6f * l + 2) + r * (0.3f * w * k), along = f; break;
        default: start = p - f * (0.6f * l + 2) + r * (0.3f * w * k), along = -f; break;
    }
    RaycastHit hit;
    if (!Physics::SphereCast(start, 2, along, hit, b->GetRange(), castFireLayerMask)) return nullptr;
    Ship* s = OfProbeHit(hit.collider());
    return s != this ? s : nullptr;
}

// The Ship component is looked for exactly two levels above the collider, so a ship's colliders
// must sit at that depth to be found as targets. A null collider or a shorter chain gives null.
Ship* Ship::OfProbeHit(const Collider* c) {
    Transform* parent = c != nullptr ? c->transform()->parent() : nullptr;
    Transform* grand = parent != nullptr ? parent->parent() : nullptr;
    return grand != nullptr ? grand->gameObject()->GetComponent<Ship>() : nullptr;
}

// ---- Ammunition ---------------------------------------------------------------------------

void Ship::UnloadAllAmmo() {
    for (const Ref<CannonBattery>& b : battery)
        if (b) b->Unload();
}

void Ship::LoadBatteriesIfNeeded() {
    // Batteries without guns are passed over, so only those that can still shoot are loaded.
    for (int d = 0; d < 4; ++d)
        if (CannonBattery* b = GetActiveBattery(d)) b->LoadIfNeeded();
}

int Ship::CountLoadedAmmo(int kind) const {
    int n = 0;
    for (const Ref<CannonBattery>& b : battery)
        if (b) n += b->CountLoadedAmmo(kind);
    return n;
}

// The sign carries the double load: -1 becomes kind 0 with double on, while 2 means kind 2 with
// double off. So double load can be chosen here only for kind 0.
void Ship::SetAmmoAll(int a) {
    const int t = std::max(a, 0);
    if (!CannonBattery::IsAmmoKind(t)) {
        Log::Error("Ship.SetAmmoAll: no such ammunition " + std::to_string(a));
        return;
    }
    // With none of that kind in the hold, the batteries keep their present choice.
    if (GetCargoCount(t) < 1) return;
    for (const Ref<CannonBattery>& b : battery) {
        if (!b) continue;
        b->SetAmmo(t);
        b->SetDouble(a < 0);
    }
}

void Ship::SetAmmo(int direction, int a) {
    CannonBattery* b = GetBattery(direction);
    if (b == nullptr) return;
    // The sound plays only for a real change on the ship under control, and must be decided before
    // SetAmmo replaces the old value.
    if (a != b->GetAmmo() && ShipControl::GetShip() == this) SoundManager::Play(eSoundFX::set_ammo);
    b->SetAmmo(a);
}

void Ship::SetDouble(int direction, bool value) {
    CannonBattery* b = GetBattery(direction);
    if (b == nullptr) return;
    if (!b->IsDouble() && ShipControl::GetShip() == this) SoundManager::Play(eSoundFX::set_ammo);
    b->SetDouble(value);
}

// ---- Barrels and rum ----------------------------------------------------------------------

int Ship::GetThrowBarrelDir() const {
    // A ship without a record uses direction 0. The result lies in 0 to 4, so it can index
    // throwBarrelDirections directly.
    int d = manifest ? manifest->throwBarrelDir : 0;
    if (d < 0 || d > 4) {
        Log::Error("Ship.GetThrowBarrelDir: no throw direction " + std::to_string(d) + "; astern is used");
        return 0;
    }
    return d;
}

void Ship::SetThrowBarrelDir(int index) {
    if (index < 0) {
        Log::Error("Ship.SetThrowBarrelDir: no throw direction " + std::to_string(index));
        return;
    }
    // Indices above 4 are cut to 4, so 7 is stored as 4, while negative ones were refused above.
    if (manifest) manifest->throwBarrelDir = std::min(index, 4);
}

int Ship::BarrelsCount() const { return GetCargoCount(ToInt(eCargo::powder)); }

// Picks the side of the ship the barrel leaves from. GetCurrentThrowBarelRotation adds 180 degrees
// to the angle, so a positive angle throws toward negative local x: with an angle of 90 and the
// throw point at local x = 3, the point is mirrored to -3. At angle 0 it stays where the model has
// it.
Vector3 Ship::GetCurrentThrowBarelPosition() const {
    if (!barrelPos) return transform()->position();
    const int a = throwBarrelDirections[GetThrowBarrelDir()];
    Vector3 local = transform()->InverseTransformPoint(barrelPos->position());
    if ((a < 0 && local.x < 0) || (a > 0 && local.x > 0))
        return transform()->TransformPoint(Vector3(-local.x, local.y, local.z));
    return barrelPos->position();
}

Quaternion Ship::GetCurrentThrowBarelRotation() const {
    const int a = throwBarrelDirections[GetThrowBarrelDir()];
    // The turn is about the world's up axis and applied on top of the ship's own rotation; angle 0
    // gives a half turn, which is astern.
    return Quaternion::AngleAxis(float(a + 180), Vector3::up) * transform()->rotation();
}

namespace {

// A match id for a barrel thrown here: unique among the match's players by party.
int NextBarrelMatchID(int party) {
    // Each party gets its own series of ids: if netPlayersNum were 8, party 3 with counter 5 would
    // get 3 + 8 * 5 = 43, and 43 % 8 leads back to 3. The series stay apart as long as parties are
    // below netPlayersNum.
    return party + Party::netPlayersNum * Player::TakeMultiplayerID();
}

// Makes the copy and hands back its BarrelTrap, or null after logging a missing template or
// component. Callers must check before using it.
BarrelTrap* PlaceBarrel(GameObject* templ, const Vector3& position, const Quaternion& rotation) {
    if (templ == nullptr) {
        Log::Error("Ship: no barrel template");
        return nullptr;
    }
    GameObject* copy = Object::Instantiate(*templ, position, rotation);
    BarrelTrap* barrel = copy != nullptr ? copy->GetComponent<BarrelTrap>() : nullptr;
    if (copy != nullptr && barrel == nullptr) Log::Error("Ship: the barrel template " + templ->name() + " has no barrel");
    return barrel;
}

}  // namespace

void Ship::ThrowBarrel() {
    const int powder = ToInt(eCargo::powder);
    if (BarrelsCount() < 1) return;
    // The powder is taken before the barrel is made, so it is spent even if placing fails.
    AddAmmo(powder, -1);
    // fireParty is shared by all barrels, so it is set afresh before each one is created.
    BarrelTrap::fireParty = party;
    const bool extra = Party::IsPlayer(party);
    const Vector3 at = GetCurrentThrowBarelPosition();
    const Quaternion rotation = GetCurrentThrowBarelRotation();
    BarrelTrap* barrel = PlaceBarrel(extra ? BarrelTrap::TemplateExtra() : BarrelTrap::Template(), at, rotation);
    if (barrel == nullptr) return;
    if (MultiplayerGame* game = MultiplayerGame::instance.get()) {
        const int id = NextBarrelMatchID(party);
        // The thrower passes false and OnRemoteThrowBarrel true; the same id goes to the match, so
        // both barrels can be matched.
        barrel->InitMultiplayer(false, id);
        game->OnThrowBarrel(this, at, rotation, id, extra, false);
    } else {
        // Outside a match the barrel is removed after 600 seconds; in a match no such timer is set
        // here.
        Object::Destroy(barrel->gameObject(), 600);
    }
    if (ShipControl::GetShip() == this) SoundManager::Play(eSoundFX::powder_barrel_out);
}

void Ship::ThrowOil() {
    const int oil = ToInt(eCargo::oil);
    if (GetCargoCount(oil) < 1) return;
    AddAmmo(oil, -1);
    BarrelTrap::fireParty = party;
    const Vector3 at = GetCurrentThrowBarelPosition();
    const Quaternion rotation = GetCurrentThrowBarelRotation();
    BarrelTrap* barrel = PlaceBarrel(BarrelTrap::TemplateOil(), at, rotation);
    if (MultiplayerGame* game = MultiplayerGame::instance.get(); barrel != nullptr && game) {
        const int id = NextBarrelMatchID(party);
        barrel->InitMultiplayer(false, id);
        game->OnThrowBarrel(this, at, rotation, id, false, true);
    }
    if (ShipControl::GetShip() == this) SoundManager::Play(eSoundFX::oil_out);
}

// Repeats on this device a barrel thrown elsewhere, keeping the thrower's id. Oil is tested first,
// so the extra flag has no effect on an oil barrel.
void Ship::OnRemoteThrowBarrel(const Vector3& position, const Quaternion& rotation, int id, bool extra, bool oil) {
    BarrelTrap::fireParty = party;
    const int kind = static_cast<int>(oil ? eCargo::oil : eCargo::powder);
    // The copy's hold may lack the item; the barrel is still placed, but the count does not go
    // below zero.
    if (GetCargoCount(kind) > 0) AddAmmo(kind, -1);
    GameObject* templ = oil ? BarrelTrap::TemplateOil() : extra ? BarrelTrap::TemplateExtra() : BarrelTrap::Template();
    const Vector3 offset = CameraMovement::worldOffset;
    // The received position is free of any world offset, so this device's own offset is added to x
    // and z; height is used as it is.
    const Vector3 at(position.x + offset.x, position.y, position.z + offset.z);
    if (BarrelTrap* barrel = PlaceBarrel(templ, at, rotation)) barrel->InitMultiplayer(true, id);
}

void Ship::UseRum() {
    // Rum already in use blocks a second call, so no further unit is spent while usesRum is set.
    if (usesRum || GetCargoCount(ToInt(eCargo::rum)) < 1) return;
    AddAmmo(ToInt(eCargo::rum), -1);
    usesRum = true;
    if (MultiplayerGame* game = MultiplayerGame::instance.get()) game->OnUsesRum(this);
    if (ShipControl::GetShip() == this) SoundManager::Play(eSoundFX::rum_drinked);
}

void Ship::OnRemoteUsesRum() {
    if (usesRum) return;
    // The effect is taken over even when the copy's hold shows no rum, because the owner has
    // already used it.
    if (GetCargoCount(ToInt(eCargo::rum)) > 0) AddAmmo(ToInt(eCargo::rum), -1);
    usesRum = true;
}
