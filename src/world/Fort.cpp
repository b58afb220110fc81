/*
 * Keeps a fort's hit points and guns and plays its destruction. Start runs a routine that
 * publishes the fort in `instance`, fills the hit points and, after a wait, clears away objects
 * and collects the guns. Hit then takes points and knocks out guns until none are left, when
 * DestroyRoutine takes over. `exist` is the state they share: once it is false, hits are ignored
 * and IsAlive reports the loss.
 */
#include "world/Fort.h"

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/render/Renderer.h"
#include "ships/CannonFort.h"
#include "ships/ShipEffects.h"
#include "ships/ShipsManager.h"
#include "state/Player.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

// Seconds: the start-up wait, the explosion's life and the wait before the smoke.
constexpr float startWait = 1;
constexpr float explosionSeconds = 5.8f;
constexpr float smokeWait = 1;
// The smoke's template lies on its side; turned up it rises.
constexpr float smokePitch = 270;

}  // namespace

void Fort::Describe(TypeBuilder<Fort>& type) {
    type.Field("maxHP", &Fort::maxHP)
        .Field("removeGO", &Fort::removeGO)
        .Field("explPivot", &Fort::explPivot)
        .Field("expl", &Fort::expl)
        .Field("smoke", &Fort::smoke)
        .Message("Hit", &Fort::Hit);
}
REGISTER_COMPONENT(Fort, Component)

void Fort::Start() { StartCoroutine(StartRoutine()); }

Routine Fort::StartRoutine() {
    // Set ahead of the wait, so the fort can be found and hit while its gun list is still empty;
    // Hit then only takes points.
    instance = this;
    HP = static_cast<int>(maxHP);
    if (explPivot)
        if (auto* r = explPivot->GetComponent<Renderer>()) r->SetEnabled(false);
    co_await WaitForSeconds{startWait};
    for (const auto& go : removeGO)
        if (go) Object::Destroy(go.get());
    cannons.clear();
    // Filled after the wait and the removals. The entries are references to guns that may go
    // later, so users test each one before calling it.
    for (CannonFort* c : gameObject()->GetComponentsInChildren<CannonFort>(false)) cannons.emplace_back(c);
    Log::Info("Fort: the fort of area " + std::to_string(Player::area) + " stands with " + std::to_string(cannons.size()) +
              " guns");
}

void Fort::Hit(float damage) {
    if (!exist) return;
    // Truncation works against the fort: 200 less 30.5 leaves 169, and a fort with 1 point left
    // falls to a hit of 0.5.
    HP = static_cast<int>(static_cast<float>(HP) - damage);
    if (HP <= 0) {
        StartCoroutine(DestroyRoutine());
        return;
    }
    if (cannons.empty()) return;
    // A pick that lands on a gun already gone knocks out nothing.
    const int i = Random::Range(0, static_cast<int>(cannons.size()));
    if (CannonFort* gun = cannons[static_cast<size_t>(i)].get()) gun->Hit();
}

Routine Fort::DestroyRoutine() {
    // Tested again here so that the explosion and the smoke come once even if the routine is
    // started twice. The flag is cleared before the wait, which shuts out hits during it.
    if (!exist) co_return;
    exist = false;
    HP = 0;
    Log::Info("Fort: the fort of area " + std::to_string(Player::area) + " is destroyed");
    for (const auto& gun : cannons)
        if (gun) gun->DestroyNow();
    if (explPivot) {
        Transform* at = explPivot->transform();
        ShipEffects::Place(expl.get(), at->position(), at->rotation(), explosionSeconds);
    }
    co_await WaitForSeconds{smokeWait};
    // The pivot is tested a second time because it may have gone during the wait.
    if (explPivot && smoke) {
        GameObject* s = Object::Instantiate(*smoke, explPivot->transform()->position(), transform()->rotation());
        // Only the pitch is replaced; the smoke keeps the heading it took from the fort.
        const Vector3 e = s->transform()->eulerAngles();
        s->transform()->SetEulerAngles(Vector3(smokePitch, e.y, e.z));
    }
}

bool Fort::IsTargetingPlayerAsEnemy() {
    if (Player::IsTownConquered(Player::area)) return false;
    const Location* loc = Map::GetLocation(Player::area);
    if (loc == nullptr || gameObject() == nullptr) return false;
    // The search runs from the fort's own position and heading, not from each gun's.
    return ShipsManager::FindFortTarget(transform()->position(), transform()->forward(), loc->party, false, true) !=
           nullptr;
}

REGISTER_TEST_RESET(Fort)
