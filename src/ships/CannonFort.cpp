/*
 * Drives a fort gun as a polling loop: Idle sleeps for as many seconds as Look returns, and Look
 * decides between a short wait without a shot and a longer one after firing. Who holds the town is
 * read anew at every look and passed on to FindTarget and Shoot, so a gun changes its targets, aim
 * and reload as soon as the town changes hands. The ball and explosion templates are shared by the
 * guns and loaded when first needed.
 */
#include "ships/CannonFort.h"

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/Renderer.h"
#include "ships/CannonBall_Fort.h"
#include "ships/Ship.h"
#include "ships/ShipEffects.h"
#include "ships/ShipsManager.h"
#include "state/Player.h"
#include "state/eParty.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

// Seconds: the first wait, the polling wait, and the waits after a shot.
constexpr float firstWaitMin = 11, firstWaitMax = 17;
constexpr float pollMin = 2.9f, pollMax = 3.5f;
constexpr float reloadOwnMin = 7, reloadOwnMax = 12;
constexpr float reloadHostileMin = 12, reloadHostileMax = 20;
constexpr float muzzleEffectSeconds = 11;
constexpr float explosionSeconds = 5;
// Lead along the target's course (the player's guns) and scatter on the sea plane (the
// others), in multiples of the target's speed; the upper ends are excluded.
constexpr int leadMax = 20;
constexpr int scatterMin = -20, scatterMax = 20;

}  // namespace

void CannonFort::Describe(TypeBuilder<CannonFort>& type) {
    type.Field("pos", &CannonFort::pos).Field("shootDistant", &CannonFort::shootDistant);
}
REGISTER_COMPONENT(CannonFort, Component)

void CannonFort::Awake() {
    // The muzzle may be the gun's own transform; hiding that would switch off the gun itself, so
    // it is left alone.
    if (pos && pos.get() != transform()) pos->gameObject()->SetActive(false);
}

void CannonFort::Start() { StartCoroutine(Idle()); }

Routine CannonFort::Idle() {
    co_await WaitForSeconds{Random::Range(firstWaitMin, firstWaitMax)};
    // The routine ends with the gun's object.
    while (true) co_await WaitForSeconds{Look()};
}

float CannonFort::Look() {
    const Location* loc = Player::area >= 0 ? Map::GetLocation(Player::area) : nullptr;
    // Without a current area or a muzzle the gun keeps polling instead of ending its routine, so
    // it can fire once both are there.
    if (loc == nullptr || !pos) return Random::Range(pollMin, pollMax);
    const bool conquered = Player::IsTownConquered(Player::area);
    Ship* target = FindTarget(conquered, loc->party);
    // A fleet at anchor is in port: no gun fires, whatever ships are near.
    if (target == nullptr || Player::IsInTown() || !pos) return Random::Range(pollMin, pollMax);
    Shoot(target, conquered);
    // The result is the reload: 7 to 12 s in a town the player holds, 12 to 20 s otherwise.
    return conquered ? Random::Range(reloadOwnMin, reloadOwnMax) : Random::Range(reloadHostileMin, reloadHostileMax);
}

Ship* CannonFort::FindTarget(bool conquered, int townParty) const {
    const Vector3 at = transform()->position();
    const Vector3 forward = transform()->forward();
    if (conquered) return ShipsManager::FindPlayerFortTarget(at, forward);
    return ShipsManager::FindFortTarget(at, forward, townParty, true, false);
}

void CannonFort::Shoot(Ship* target, bool conquered) {
    // The party is a static of the ball class, not a value of one ball, so it is set before the
    // ball is made.
    CannonBall_Fort::fireParty = noParty;
    if (!ammoTemplate) ammoTemplate = Templates::Get("Ball_Fort");
    Vector3 offset;
    if (conquered) {
        // A roll of 10 against a target moving at speed 2 aims 20 units ahead of it.
        offset = target->transform()->forward() * static_cast<float>(Random::Range(0, leadMax));
    } else {
        const int x = Random::Range(scatterMin, scatterMax);
        const int z = Random::Range(scatterMin, scatterMax);
        offset = Vector3(static_cast<float>(x), 0, static_cast<float>(z));
    }
    // The offset is scaled by the target's speed, so a ship lying still gets neither lead nor
    // scatter and is aimed at exactly.
    const Vector3 aim = (target->transform()->position() - transform()->position()) + offset * target->GetSpeed();
    const Quaternion q = Quaternion::LookRotation(aim, Vector3::up);
    const Vector3 muzzle = pos->position();
    if (ammoTemplate) Object::Instantiate(*ammoTemplate, muzzle, q);
    Log::Info("Fort gun of area " + std::to_string(Player::area) + ": fires at " + target->gameObject()->name() +
              (conquered ? " (the player's town)" : ""));
    if (shootDistant) ShipEffects::Place(shootDistant.get(), muzzle, q, muzzleEffectSeconds);
}

void CannonFort::Hit() {
    if (auto* r = GetComponent<Renderer>()) r->SetEnabled(true);
    // The effect takes its place and rotation from the gun's transform, so it is placed before the
    // gun is destroyed.
    ShipEffects::Place(ShipEffects::Load(cannonExpl, "Expl_Cannon"), transform()->position() + Vector3::up,
                       transform()->rotation(), explosionSeconds);
    Object::Destroy(gameObject());
}

void CannonFort::DestroyNow() { Object::Destroy(gameObject()); }

void CannonFort::ResetForTests() {
    // Emptying the shared references makes the next shot or hit load its template again.
    ammoTemplate = nullptr;
    cannonExpl = nullptr;
}
REGISTER_TEST_RESET(CannonFort)
