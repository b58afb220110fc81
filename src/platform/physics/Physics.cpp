#include "platform/physics/Physics.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Ray.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

// Keeping the world in step with the scene. Each query (and each physics step) first
// calls SyncTransforms, which follows the transforms' change stamps: when
// Transform::changeCounter() has not moved since the last sync, no transform has changed
// and nothing is done; otherwise every collider in the world is visited and only those
// whose transform's worldStamp() (the newest stamp along its chain of parents) is newer
// than the stamp of the pose they last gave are re-posed, so a moved parent re-poses the
// colliders below it. A collider poses itself when it enters the world (OnEnable).
//
// What carries no stamp:
// - the object's layer (GameObject::SetLayer): queries read it live from the object
//   through the world's layer reader, so a change is seen by the very next query;
// - the trigger flag and the shape: the setters push them at once; values that content
//   writes straight into the fields of a live collider (content normally writes them
//   before the collider enters the world) are taken by the visit of every collider's
//   settings that runs once per frame with the input phase (SyncAll).

namespace {

// Row n holds, in bit m, whether layers n and m ignore each other; kept symmetric.
std::array<std::uint32_t, LayerMask::layerCount> ignoredPairs{};

bool hitTriggersByDefault = true;

bool ValidPair(const char* what, int layer1, int layer2) {
    auto valid = [](int layer) { return layer >= 0 && layer < LayerMask::layerCount; };
    if (valid(layer1) && valid(layer2)) return true;
    Log::Error(std::string("Physics.") + what + ": layers " + std::to_string(layer1) + " and " +
               std::to_string(layer2) + " must both lie in 0..31");
    return false;
}

bool HitTriggers(QueryTriggerInteraction triggers) {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore: return false;
        case QueryTriggerInteraction::Collide: return true;
        case QueryTriggerInteraction::UseGlobal: break;
    }
    return hitTriggersByDefault;
}

// Every entry of the scene's world is a collider component in it, so the hit's userData
// is a live component.
void AddCollider(RaycastHit& hit) { hit.colliderRef = static_cast<Collider*>(hit.userData); }

}  // namespace

namespace detail {
struct PhysicsScene {
    PhysicsWorld world;
    // The colliders in the world now with their transforms (the sync walks the
    // transforms), in no particular order; each collider knows its index.
    struct Entry {
        Collider* collider;
        const Transform* transform;
    };
    std::vector<Entry> colliders;
    std::unordered_map<ColliderId, Collider*> byId;
    unsigned long long syncedCounter = 0;
};
}  // namespace detail

detail::PhysicsScene& Physics::scene() {
    // Made on first use and never destroyed, so that colliders deleted while the process
    // exits still find it.
    static detail::PhysicsScene* made = [] {
        auto* scene = new detail::PhysicsScene;
        scene->world.SetLayerReader(&Collider::LayerOf);
        return scene;
    }();
    return *made;
}

// Registered at start-up, never while the engine runs its systems (the first collider
// may well be made by one of them). The physics step syncs the world first; it
// simulates nothing yet.
const bool Physics::systemsAdded_ = [] {
    Engine::Get().AddSystem(EnginePhase::Input, [] { SyncAll(); });
    Engine::Get().AddSystem(EnginePhase::FixedStep, [] { SyncTransforms(); });
    return true;
}();

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidPair("IgnoreLayerCollision", layer1, layer2)) return;
    const std::uint32_t bit1 = 1u << layer1, bit2 = 1u << layer2;
    if (ignore) {
        ignoredPairs[layer1] |= bit2;
        ignoredPairs[layer2] |= bit1;
    } else {
        ignoredPairs[layer1] &= ~bit2;
        ignoredPairs[layer2] &= ~bit1;
    }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidPair("GetIgnoreLayerCollision", layer1, layer2)) return false;
    return (ignoredPairs[layer1] >> layer2) & 1u;
}

bool Physics::queriesHitTriggers() { return hitTriggersByDefault; }

void Physics::SetQueriesHitTriggers(bool hit) { hitTriggersByDefault = hit; }

PhysicsWorld& Physics::world() { return scene().world; }

void Physics::Register(Collider* collider) {
    if (collider->registryIndex_ >= 0) return;
    detail::PhysicsScene& state = scene();
    collider->registryIndex_ = static_cast<int>(state.colliders.size());
    state.colliders.push_back({collider, collider->transform()});
    state.byId[collider->id_] = collider;
}

void Physics::Unregister(Collider* collider) {
    const int index = collider->registryIndex_;
    if (index < 0) return;
    detail::PhysicsScene& state = scene();
    const detail::PhysicsScene::Entry last = state.colliders.back();
    state.colliders[static_cast<size_t>(index)] = last;
    last.collider->registryIndex_ = index;
    state.colliders.pop_back();
    state.byId.erase(collider->id_);
    collider->registryIndex_ = -1;
}

void Physics::SyncTransforms() {
    detail::PhysicsScene& state = scene();
    const unsigned long long counter = Transform::changeCounter();
    if (counter == state.syncedCounter) return;
    state.syncedCounter = counter;
    for (const auto& entry : state.colliders) {
        entry.collider->SyncPose(state.world, *entry.transform);
    }
}

void Physics::SyncAll() {
    detail::PhysicsScene& state = scene();
    for (const auto& entry : state.colliders) entry.collider->SyncSettings(state.world);
    SyncTransforms();
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    SyncTransforms();
    RaycastHit found;
    if (!world().Raycast(origin, direction, maxDistance, layerMask, found, HitTriggers(triggers))) {
        return false;
    }
    AddCollider(found);
    hit = found;
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    SyncTransforms();
    RaycastHit found;
    if (!world().SphereCast(origin, radius, direction, maxDistance, layerMask, found,
                            HitTriggers(triggers))) {
        return false;
    }
    AddCollider(found);
    hit = found;
    return true;
}

bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius,
                                              int layerMask, QueryTriggerInteraction triggers) {
    SyncTransforms();
    const bool withTriggers = HitTriggers(triggers);
    const detail::PhysicsScene& state = scene();
    std::vector<Collider*> found;
    for (ColliderId id : world().OverlapSphere(position, radius, layerMask)) {
        const auto it = state.byId.find(id);
        if (it == state.byId.end()) continue;  // never: enabled entries are registered
        if (withTriggers || !it->second->isTrigger()) found.push_back(it->second);
    }
    return found;
}
