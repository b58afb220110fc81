/*
 * Polls the scene in LateUpdate and logs what differs from the state kept from earlier frames.
 * Shells and barrels go through the same two passes: entries whose object has gone are logged and
 * dropped, then objects not yet listed are added. Each entry keeps a last position, so an end can
 * be logged once the object can no longer be asked.
 */
#include "SceneWatch.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/text/Invariant.h"
#include "ships/BarrelTrap.h"
#include "ships/CannonBall_Mortar.h"
#include "ships/Ship.h"
#include "state/Manifest.h"

void SceneWatch::Describe(TypeBuilder<SceneWatch>& type) {
    type.Field("ships", &SceneWatch::ships).Field("marker", &SceneWatch::marker);
}

REGISTER_COMPONENT(SceneWatch, Component)

namespace {
constexpr float radToDeg = 57.2957795f;

// Gives the place on the sea plane, x and z; the height is left out, and the shell's end logs it
// separately.
std::string At(const Vector3& p) { return Invariant::ToString(p.x) + "," + Invariant::ToString(p.z); }
std::string Now() { return " at time " + Invariant::ToString(Time::time()); }
}  // namespace

void SceneWatch::LateUpdate() {
    WatchShells();
    WatchBarrels();
    WatchHulls();
    WatchMarker();
}

void SceneWatch::WatchShells() {
    // Runs before the removal pass, so a ball pending destruction still gives its position of this
    // frame; one already gone keeps the position seen before.
    for (Shell& s : shells_)
        if (s.ball) s.last = s.ball->transform()->position();
    for (auto it = shells_.begin(); it != shells_.end();) {
        if (it->ball && !it->ball->gameObject()->isDestroyPending()) {
            ++it;
            continue;
        }
        Log::Info("SceneWatch: shell down at " + At(it->last) + " height " + Invariant::ToString(it->last.y) + Now());
        it = shells_.erase(it);
    }
    for (CannonBall_Mortar* ball : GameObject::FindObjectsOfType<CannonBall_Mortar>()) {
        if (std::any_of(shells_.begin(), shells_.end(), [&](const Shell& s) { return s.ball.get() == ball; })) continue;
        // The pass above has just dropped such a ball; without this test it would be listed again
        // and logged as a second shell.
        if (ball->gameObject()->isDestroyPending()) continue;
        const Vector3 p = ball->transform()->position();
        const Rigidbody* rb = ball->rb.get();
        const Vector3 v = rb != nullptr ? rb->velocity() : Vector3{0, 0, 0};
        // With x first, the bearing is 0 along +z, 90 along +x and -90 along -x. A ball without a
        // body has zero velocity here and logs 0.
        const float bearing = std::atan2(v.x, v.z) * radToDeg;
        shells_.push_back({Ref<CannonBall_Mortar>(ball), p});
        Log::Info("SceneWatch: shell " + std::to_string(++shellCount_) + " fired at " + At(p) + " bearing " +
                  Invariant::ToString(bearing) + Now());
    }
}

void SceneWatch::WatchBarrels() {
    for (auto it = barrels_.begin(); it != barrels_.end();) {
        BarrelTrap* b = it->barrel.get();
        if (b != nullptr && !b->gameObject()->isDestroyPending()) {
            it->last = b->transform()->position();
            if (!it->afloat && b->readySwim) {
                // Set once and never cleared, so each barrel is logged afloat at most once.
                it->afloat = true;
                Log::Info("SceneWatch: barrel afloat at " + At(it->last) + Now());
            }
            ++it;
            continue;
        }
        // Unlike a shell, a barrel pending destruction does not refresh its position, so this is
        // the place from the last look before that.
        Log::Info("SceneWatch: barrel gone at " + At(it->last) + Now());
        it = barrels_.erase(it);
    }
    for (BarrelTrap* b : GameObject::FindObjectsOfType<BarrelTrap>()) {
        if (std::any_of(barrels_.begin(), barrels_.end(), [&](const Barrel& x) { return x.barrel.get() == b; }))
            continue;
        if (b->gameObject()->isDestroyPending()) continue;
        const Vector3 p = b->transform()->position();
        barrels_.push_back({Ref<BarrelTrap>(b), p, false});
        Log::Info("SceneWatch: barrel " + std::to_string(++barrelCount_) + " thrown at " + At(p) + Now());
    }
}

void SceneWatch::WatchHulls() {
    // Only added entries get -1, so the first sight of a ship is logged even with a hull of 0.
    hulls_.resize(ships.size(), -1);
    for (size_t i = 0; i < ships.size(); ++i) {
        GameObject* go = GameObject::Find(ships[i]);
        const Ship* s = go != nullptr ? go->GetComponent<Ship>() : nullptr;
        if (s == nullptr) continue;
        if (!s->manifest) continue;
        // Both sides together: a hit takes points off one of them.
        const int right = s->manifest->hull, left = s->manifest->hullLeft;
        const float hull = float(right + left);
        // Sails and position are reported only along with a change of the hull total; a change of
        // sails alone logs nothing.
        if (hull == hulls_[i]) continue;
        Log::Info("SceneWatch: " + ships[i] + " hull " + std::to_string(right + left) + " (" + std::to_string(right) +
                  " right, " + std::to_string(left) + " left) sails " + std::to_string(s->manifest->sail) + " at " +
                  At(s->transform()->position()) + Now());
        hulls_[i] = hull;
    }
}

void SceneWatch::WatchMarker() {
    if (marker.empty()) return;
    GameObject* go = GameObject::Find(marker);
    const bool shown = go != nullptr && go->activeInHierarchy();
    const Vector3 p = shown ? go->transform()->position() : Vector3{0, 0, 0};
    // Compared with the last logged place, not the last frame's, so slow drift adds up: steps of
    // 0.4 along one line log at the third, where 1.2 squared is 1.44. Hiding is remembered but not
    // logged, so the next showing is logged wherever it is.
    if (shown == markerShown_ && (!shown || (p - markerAt_).sqrMagnitude() < 1)) return;
    markerShown_ = shown;
    markerAt_ = p;
    if (shown) Log::Info("SceneWatch: mortar mark at " + At(p) + Now());
}
