// What happens to a ship after its loss and when it touches things: a lost player's ship
// leaves the fleet (or waits in the home port), a lost ship sinks once (and goes down
// frame by frame) and, outside a match, leaves a floating cargo wreck 6 s later; contacts with reefs and other ships deal
// ramming damage, and a sinking ship that reaches the ground stops colliding.
#include <algorithm>
#include <cmath>

#include "looks/Weather.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "ships/CameraMovement.h"
#include "ships/CannonBall.h"
#include "frame/CrashSound.h"
#include "frame/SoundManager.h"
#include "screens/Mission_UI.h"
#include "screens/Ship_UI_Abordage.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipEffects.h"
#include "ships/Ship_Collision.h"
#include "ships/ShipsManager.h"
#include "state/Captains.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/Upgrade.h"
#include "state/eShipType.h"
#include "state/eUpgrade.h"

namespace {
bool InMatch() { return static_cast<bool>(MultiplayerGame::instance); }
}  // namespace

// The sinking motion, each frame of a lost ship: it slows down, rolls to its side and
// goes down ever faster, stops colliding once it touched the ground and is removed at
// the depth of 20.
void Ship::SinkingStep(float dt) {
    if (!sinking) Sink();
    currentSpeed += (0 - currentSpeed) * std::clamp(dt * 0.3f, 0.0f, 1.0f);
    if (hull) {
        const float upright = Vector3::Dot(hull->up(), Vector3::up);
        if (upright > 0) {
            hull->Rotate(Vector3(0, 0, 1), upright * dt * 5 * float(sinkingRotation));
            hull->Rotate(Vector3(1, 0, 0), upright * dt);
        }
    }
    sinkingSpeed += dt * 0.05f;
    if (sinkingHitGround && !sinkingDisabledColl) {
        sinkingDisabledColl = true;
        DisableSinkingCollision(transform());
    }
    if (transform()->position().y > -20) {
        SetBodyVelocity(transform()->forward() * currentSpeed - transform()->up() * sinkingSpeed);
    } else {
        Object::Destroy(gameObject());
    }
}

void Ship::RemovePlayerShip() {
    // The loss of a ship that the sea monster holds loses the game; the record is left as
    // it was.
    if (krakenAttackDefeats) {
        Log::Warning("Ship.RemovePlayerShip: the sea monster took " + gameObject()->name());
        Mission_UI::Defeat();
        return;
    }
    if (partyBeforeWhiteFlag == noParty) partyBeforeWhiteFlag = party;
    SetParty(whiteFlagParty);
    if (manifest) {
        Manifest& m = *manifest;
        bool kept = ShipData::IsPremium(m, true) || ShipData::IsSpecial(m);
        bool players = Party::IsPlayer(party) || (IsWhiteFlag(party) && Party::IsPlayer(partyBeforeWhiteFlag));
        if (kept && players) {
            // The ship waits in the home port.
            if (m.captains && m.captains->GetCount() > 0) Player::MoveAllCaptainstoNearestShip(&m, true);
            m.MoveTo(Player::TortugaMoveToPos, 0);
        } else {
            Player::RemoveManifest(manifest);
        }
    }
    if (ShipControl::instance) {
        ShipControl::instance->UpdateShips();
        // What follows is the scene's to decide (a defeat where a mission loses with it).
        if (!ShipControl::HasShips()) Log::Warning("Ship.RemovePlayerShip: the player's last ship is lost: " + gameObject()->name());
    }
    if (MultiplayerGame* game = MultiplayerGame::instance.get()) game->OnRemovedPlayerShip(this);
}

void Ship::OnRemoteRemovedPlayerShip() {
    Log::Info("OnRemoteRemovedPlayerShip");
    if (partyBeforeWhiteFlag == noParty) partyBeforeWhiteFlag = party;
    SetParty(whiteFlagParty);
}

void Ship::OnRemoteDestroy() {
    ShipsManager::Remove(this);
    Object::Destroy(gameObject());
}

void Ship::Sink() {
    if (sinking) return;
    ShipsManager::Remove(this);
    sinking = true;
    if (shadow) Object::Destroy(shadow.get());
    if (captainFog) Object::Destroy(captainFog.get());
    if (immortalFog) Object::Destroy(immortalFog.get());
    sinkingRotation = manifest && manifest->hull >= 1 ? 1 : -1;
    // An assignment: the height frozen at creation is freed, so the hull can go down.
    SetBodyConstraints(false);
    gameObject()->SendMessage("SetBehaviour", 0, SendMessageOptions::DontRequireReceiver);
    Transform* t = transform();
    const Vector3 p = t->position(), f = t->forward(), r = t->right();
    const float s = currentSpeed, k = float(sinkingRotation);
    if (sinkingFX) {
        Vector3 at(p.x + f.x * s * 3 - r.x * 3 * k, 0.5f, p.z + f.z * s * 3 - r.z * 3 * k);
        ShipEffects::Place(sinkingFX.get(), at, t->rotation(), 30);
    }
    if (!InMatch() && !(manifest && ShipData::IsWhaler(manifest->typeID)))
        StartCoroutine(CreateCargo(p - f * 5 + r * (2 * k), 6));
}

void Ship::Remove() {
    if (GameObject* go = gameObject(); go != nullptr && !go->isDestroyPending()) Object::Destroy(go);
}

void Ship::DisableSinkingCollision(Transform* node) {
    if (node == nullptr) return;
    if (node->gameObject()->layer() != 0) node->gameObject()->SetLayer(0);
    for (int i = 0; i < node->childCount(); ++i) DisableSinkingCollision(node->GetChild(i));
}

float Ship::GetRamMul() const {
    if (!manifest) return 0;
    float m = ShipData::GetRamDamage(manifest->typeID);
    if (manifest->nautilus) m *= 0.5f;
    m *= captainRamMul;
    if (manifest->upgrade && manifest->upgrade->Has(ToInt(eUpgrade::ram))) m *= 2;
    return m;
}

// ---- Contacts ---------------------------------------------------------------------------

void Ship::OnCollisionStay(const Collision& collision) {
    if (!sinking || sinkingHitGround) return;
    for (const ContactPoint& c : collision.contacts)
        if (c.otherCollider && c.otherCollider->CompareTag("Island")) {
            sinkingHitGround = true;
            return;
        }
}

void Ship::OnCollisionEnter(const Collision& collision) {
    if (collision.contacts.empty() || !manifest) return;
    const ContactPoint& contact = collision.contacts.front();
    Collider* other = contact.otherCollider.get();
    Collider* mine = contact.thisCollider.get();
    if (other == nullptr || mine == nullptr) return;
    const float s = collision.relativeVelocity.magnitude();
    const float now = Time::time();
    // Rock and ship crashes share one timer: at most one crash sound in 7 s.
    auto crash = [&](int sound) {
        lastCollisionTime = now;
        if (now > soundTime + 7) {
            soundTime = now;
            CrashSound::Play(sound, transform()->position());
        }
        CannonBall::hitPos = contact.point;
    };
    if (other->CompareTag("Island")) {  // no damage on the sand
        if (ShipControl::GetShip() != this || !IsAlive()) return;
        if (!Player::IsInTown()) SoundManager::Play(eSoundFX::run_aground);
        if (s > 2) CrashSound::Play(2, transform()->position());
        return;
    }
    if (other->CompareTag("ColReef")) {
        if (ShipControl::GetShip() != this || s <= 1 || !IsAlive() || now <= lastCollisionTime + 3) return;
        crash(1);
        HitHull(std::min(s, 5.0f) * float(ShipData::GetHull(*manifest)) * 0.07f, party, party);
        return;
    }
    if (!mine->CompareTag("ColHull") || !(other->CompareTag("ColHull") || other->CompareTag("ColBow"))) return;
    if (s <= 2 || !IsAlive() || now <= lastCollisionTime + 3) return;
    crash(0);
    const Ship_Collision* zone = other->gameObject()->GetComponent<Ship_Collision>();
    const Ship* rammer = zone != nullptr ? zone->GetShip() : nullptr;
    const bool rammedByBow = zone != nullptr && zone->type == hpType::bow && rammer != nullptr;
    // Ramming a ship of another party counts as an attack by the player, as a shot would.
    if (rammedByBow && party != playerParty && rammer == ShipControl::GetShip() && ShipControl::instance)
        ShipControl::instance->UpdateIsPirate();
    float ramMul = rammedByBow ? rammer->GetRamMul() : 1.0f;
    int byParty = rammer != nullptr ? rammer->party : party;
    if (party == playerParty && !InMatch()) return;
    float damage = (std::min(s - 1, 5.0f) + std::max((s - 6) / 3, 0.0f)) * ramMul;
    HitHull(damage, byParty, byParty);
}

// ---- Floating cargo -----------------------------------------------------------------------

Routine Ship::CreateCargo(Vector3 position, float delay) {
    if (dontCreateCargo) co_return;
    dontCreateCargo = true;
    if (!manifest || ShipData::IsCargo(manifest->typeID)) co_return;
    const int holdSize = manifest->hold ? std::min(manifest->hold->GetSize() / 2, 1000) : 0;
    // Kept in sea coordinates, so that shifts of the floating origin during the wait do not
    // move it.
    const Vector3 sea = position - CameraMovement::worldOffset;
    co_await WaitForSeconds{delay};
    std::optional<Vector3> point = FindFreePointForCargo(sea + CameraMovement::worldOffset);
    if (!point) {
        Log::Warning("Ship.CreateCargo: no open water for the wreck of " + gameObject()->name());
        co_return;
    }
    auto wreck = std::make_shared<Manifest>();
    wreck->Init(eManifest::ship, ShipData::GetIDByType(eShipType::cargo), whiteFlagParty);
    Ship* s = wreck->SpawnShip(point->x, 0, point->z, Random::Range(0.0f, 360.0f));
    if (s == nullptr) co_return;
    // The free-point search clears only a small sphere, so the wreck's hull may come up
    // under the sinking ship; the two pass through each other, or the wreck would hold
    // the ship above the depth at which it is removed.
    if (rb && s->rb) Physics::IgnoreCollision(*rb, *s->rb);
    s->SetParty(whiteFlagParty);
    s->gameObject()->SendMessage("SetBehaviour", 0, SendMessageOptions::DontRequireReceiver);
    if (!wreck->hold) wreck->hold = std::make_shared<CargoHold>();
    wreck->hold->Init(holdSize);
    wreck->hold->FillFloatingCargo();
    wreck->hold->SetSize(wreck->hold->GetTotalWeight() + 500);
    s->DelayedDestroyCargo();
}

std::optional<Vector3> Ship::FindFreePointForCargo(const Vector3& position) const {
    Vector3 probe(position.x, 300, position.z);
    const Vector3 f = transform()->forward();
    // The open sea ends the search; a bound keeps a sea crowded with obstacles (or a
    // collider under the whole search) from holding the game.
    for (int i = 0; i < freePointSearchSteps; ++i) {
        RaycastHit hit;
        if (!Physics::SphereCast(probe, 4, Vector3::down, hit, 296, Physics::DefaultLayers))
            return Vector3(probe.x, 0, probe.z);
        probe = probe - f * 5;
    }
    return std::nullopt;
}

void Ship::DelayedDestroyCargo() { StartCoroutine(DestroyCargoYielded()); }

Routine Ship::DestroyCargoYielded() {
    co_await WaitForSeconds{Weather::storm > 0 ? 60.0f : 300.0f};
    // While the boarding screen shows this wreck it stays.
    while (Ship_UI_Abordage::instance && Ship_UI_Abordage::instance->IsScreenShown() &&
           Ship_UI_Abordage::instance->IsAShip(this))
        co_await NextFrame{};
    Object::Destroy(gameObject());
}
