#include "platform/physics/Physics.h"

#include <algorithm>
#include <array>
#include <exception>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Ray.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryCounts.h"
#include "platform/physics/RaycastHit.h"

// Keeping the world in step with the scene. The colliders in the world are filed by the
// root of their tree (a ship and everything on it is one group). Each physics step (and a
// frame that runs none, with its input) first calls SyncTransforms, which takes from
// Transform the roots of the
// trees in which a transform changed since the last sync, and visits only the colliders
// filed under them: those whose transform's worldStamp() (the newest stamp along its
// chain of parents) is newer than the stamp of the pose they last gave are re-posed, so a
// moved parent re-poses the colliders below it, and a tree where nothing changed costs
// nothing. A collider whose root is no longer the one it is filed under (its object or an
// ancestor changed parent, which lists the tree it left) is filed under its new root
// first. A body entering or leaving a tree makes the colliders of that tree look for
// their body again at the next sync. A collider poses itself when it enters the world
// (OnEnable). The step itself poses the colliders of the bodies it moved, so the trees its
// write-backs changed are visited at the next sync only when some collider of theirs is
// left to pose (Simulate).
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
// The colliders in the world whose tree has this root.
struct ColliderGroup {
    const Transform* root = nullptr;  // a key: compared, never dereferenced
    std::vector<Collider*> members;   // each knows its index
    unsigned long long bodiesEpoch = 0;
    // How many members the last physics step posed where their body went (see Simulate),
    // counted under the transforms' change counter at the end of that step.
    unsigned long long movedStamp = 0;
    size_t moved = 0;
};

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
    // By root; the members of a group keep pointers to it (a map's elements stay put).
    std::unordered_map<const Transform*, ColliderGroup> groups;
    // Roots to visit at the next sync besides the changed ones (a body came or went), and
    // the list the sync works through.
    std::vector<const Transform*> pending;
    std::vector<const Transform*> visiting;
    // Too many trees changed to list: the next sync visits every collider.
    bool pendingAll = false;
    // The bodies in the world, in the order they entered it.
    std::vector<Rigidbody*> bodies;
    std::unordered_map<BodyId, Rigidbody*> bodyById;
    // The sequence the bodies' epochs are taken from.
    unsigned long long bodiesEpoch = 1;
    std::vector<PhysicsWorld::Contact> contacts;
    std::vector<void*> movedParts;  // of the last step
    // Scratch lists of the step: the groups it moved colliders of, and the roots of those
    // whose colliders it all moved, sorted.
    std::vector<ColliderGroup*> movedGroups;
    std::vector<const Transform*> movedRoots;
    // A physics step ran (and synced) since the frame's input phase last ran.
    bool steppedThisFrame = false;
};
}  // namespace detail

detail::PhysicsScene& Physics::scene() {
    // Made on first use and never destroyed, so that colliders deleted while the process
    // exits still find it.
    static detail::PhysicsScene* made = [] {
        auto* scene = new detail::PhysicsScene;
        scene->world.SetLayerReader(&Collider::LayerOf);
        scene->world.SetLayerPairFilter([](int a, int b) { return !((ignoredPairs[a] >> b) & 1u); });
        return scene;
    }();
    return *made;
}

// Registered at start-up, never while the engine runs its systems (the first collider
// may well be made by one of them).
const bool Physics::systemsAdded_ = [] {
    Engine::Get().AddSystem(EnginePhase::Input, [] { SyncAll(); });
    Engine::Get().AddSystem(EnginePhase::FixedStep, [] { Simulate(Time::fixedDeltaTime()); });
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

bool Physics::IgnoreCollision(Rigidbody& a, Rigidbody& b, bool ignore) {
    if (!a.id_ || !b.id_) {
        Log::Error("Physics.IgnoreCollision: a body that is not in the world (" + a.gameObject()->name() + ", " +
                   b.gameObject()->name() + ")");
        return false;
    }
    return world().IgnoreBodyPair(a.id_, b.id_, ignore);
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
    File(collider, collider->transform()->root());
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
    Unfile(collider);
}

void Physics::File(Collider* collider, const Transform* root) {
    detail::PhysicsScene& state = scene();
    auto [it, made] = state.groups.try_emplace(root);
    detail::ColliderGroup& group = it->second;
    if (made) {
        group.root = root;
        group.bodiesEpoch = state.bodiesEpoch;
    }
    collider->group_ = &group;
    collider->groupIndex_ = static_cast<int>(group.members.size());
    group.members.push_back(collider);
    // Its body is looked for afresh in its new tree.
    collider->attachEpoch_ = 0;
}

void Physics::Unfile(Collider* collider) {
    detail::ColliderGroup* group = collider->group_;
    if (!group) return;
    Collider* last = group->members.back();
    group->members[static_cast<size_t>(collider->groupIndex_)] = last;
    last->groupIndex_ = collider->groupIndex_;
    group->members.pop_back();
    collider->group_ = nullptr;
    collider->groupIndex_ = -1;
    if (group->members.empty()) scene().groups.erase(group->root);
}

void Physics::SyncFiled(Collider* collider, const Transform& transform) {
    const Transform* root = transform.root();
    if (collider->group_ && collider->group_->root != root) {
        Unfile(collider);
        File(collider, root);
    }
    collider->SyncPose(scene().world, transform);
}

unsigned long long Physics::bodiesEpochOf(const Collider* collider) {
    return collider->group_ ? collider->group_->bodiesEpoch : scene().bodiesEpoch;
}

void Physics::SyncTransforms() {
    detail::PhysicsScene& state = scene();
    std::vector<const Transform*>& roots = state.visiting;
    if (Transform::TakeChangedRoots(roots) || state.pendingAll) {
        state.pending.clear();
        state.pendingAll = false;
        for (const auto& entry : state.colliders) SyncFiled(entry.collider, *entry.transform);
        return;
    }
    roots.insert(roots.end(), state.pending.begin(), state.pending.end());
    state.pending.clear();
    for (const Transform* root : roots) {
        const auto it = state.groups.find(root);
        if (it == state.groups.end()) continue;
        // Members that moved to another tree leave the group as it is visited; the last
        // member takes the place of the one that left. A group left empty is dropped
        // when its last member leaves (after which `it` is not used again).
        std::vector<Collider*>& members = it->second.members;
        for (size_t i = 0; i < members.size();) {
            Collider* c = members[i];
            const Transform& t = *c->transform();
            if (t.root() != root) {
                const bool last = members.size() == 1;
                SyncFiled(c, t);
                if (last) break;
                continue;
            }
            c->SyncPose(state.world, t);
            ++i;
        }
    }
}

namespace {
// The group of the tree a body stands in, when it has colliders: they look for their body
// again at the next sync.
void BodyCameOrWent(detail::PhysicsScene& state, const Rigidbody* body) {
    ++state.bodiesEpoch;
    const Transform* root = body->transform()->root();
    const auto it = state.groups.find(root);
    if (it == state.groups.end()) return;
    it->second.bodiesEpoch = state.bodiesEpoch;
    state.pending.push_back(root);
}
}  // namespace

void Physics::RegisterBody(Rigidbody* body) {
    detail::PhysicsScene& state = scene();
    if (body->registryIndex_ >= 0) return;
    body->registryIndex_ = static_cast<int>(state.bodies.size());
    state.bodies.push_back(body);
    state.bodyById[body->id_] = body;
    BodyCameOrWent(state, body);
}

void Physics::UnregisterBody(Rigidbody* body) {
    detail::PhysicsScene& state = scene();
    const int index = body->registryIndex_;
    if (index < 0) return;
    // Kept in entry order, so that the order of the step's work does not depend on which
    // bodies left.
    state.bodies.erase(state.bodies.begin() + index);
    for (size_t i = static_cast<size_t>(index); i < state.bodies.size(); ++i) {
        state.bodies[i]->registryIndex_ = static_cast<int>(i);
    }
    state.bodyById.erase(body->id_);
    body->registryIndex_ = -1;
    BodyCameOrWent(state, body);
}

Rigidbody* Physics::BodyById(BodyId id) {
    if (!id) return nullptr;
    const auto& map = scene().bodyById;
    const auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

void Physics::Simulate(float seconds) {
    detail::PhysicsScene& state = scene();
    SyncTransforms();
    state.steppedThisFrame = true;
    // Settings and jumps of the bodies (a SyncToWorld adds or removes no body).
    for (Rigidbody* body : state.bodies) body->SyncToWorld();
    state.world.Step(seconds, state.contacts, &state.movedParts);
    for (Rigidbody* body : state.bodies) body->SyncFromWorld();
    // The colliders the step moved with their bodies stand where their transforms now put
    // them: the write-backs above are the only changes since the sync. That holds for a
    // body at the root of its tree; under another body, the write-back of that one moves
    // it again, and its colliders are posed afresh at the next sync.
    const unsigned long long now = Transform::changeCounter();
    state.movedGroups.clear();
    for (void* part : state.movedParts) {
        const auto* c = static_cast<const Collider*>(part);
        if (!c->posed_ || !c->attachedTo_ || c->attachedTo_->parent()) continue;
        c->poseStamp_ = now;
        if (detail::ColliderGroup* group = c->group_) {
            if (group->movedStamp != now) {
                group->movedStamp = now;
                group->moved = 0;
                state.movedGroups.push_back(group);
            }
            ++group->moved;
        }
    }
    state.movedRoots.clear();
    for (const detail::ColliderGroup* group : state.movedGroups)
        if (group->moved == group->members.size()) state.movedRoots.push_back(group->root);
    std::sort(state.movedRoots.begin(), state.movedRoots.end());
    // The trees the write-backs changed are listed as changed; those all of whose
    // colliders were just posed are taken off the list, so that the next sync does not
    // visit them for nothing (nor a tree without colliders, which it skips). The callbacks
    // below may change any tree again.
    std::vector<const Transform*>& roots = state.visiting;
    if (Transform::TakeChangedRoots(roots)) {
        state.pendingAll = true;
    } else {
        for (const Transform* root : roots) {
            if (std::binary_search(state.movedRoots.begin(), state.movedRoots.end(), root)) continue;
            state.pending.push_back(root);
        }
    }
    Dispatch(state.contacts);
}

namespace {
// One callback owed to the components of an object.
struct Delivery {
    Ref<GameObject> target;
    bool trigger = false;
    bool began = false;
    Ref<Collider> other;
    Collision collision;
};

void Deliver(const Delivery& d) {
    GameObject* go = d.target.get();
    if (!go || !go->activeInHierarchy()) return;
    std::vector<Ref<Component>> components;
    for (auto& c : go->components()) components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
        Component* c = ref.get();
        if (!c || !d.target) continue;
        try {
            if (d.trigger) {
                if (Collider* other = d.other.get()) c->OnTriggerEnter(other);
            } else if (d.began) {
                c->OnCollisionEnter(d.collision);
            } else {
                c->OnCollisionStay(d.collision);
            }
        } catch (const std::exception& e) {
            Log::Error("Exception in a contact callback of '" + go->name() + "': " + e.what());
        } catch (...) {
            Log::Error("Exception in a contact callback of '" + go->name() + "'");
        }
    }
}
}  // namespace

void Physics::Dispatch(const std::vector<PhysicsWorld::Contact>& contacts) {
    // Everything is gathered first as handles: callbacks may destroy or move anything.
    std::vector<Delivery> deliveries;
    for (const PhysicsWorld::Contact& contact : contacts) {
        if (contact.trigger && !contact.began) continue;
        auto* a = static_cast<Collider*>(contact.userDataA);
        auto* b = static_cast<Collider*>(contact.userDataB);
        Rigidbody* bodyA = BodyById(contact.bodyA);
        Rigidbody* bodyB = BodyById(contact.bodyB);
        GameObject* targetA = bodyA ? bodyA->gameObject() : a->gameObject();
        GameObject* targetB = bodyB ? bodyB->gameObject() : b->gameObject();
        auto make = [&](GameObject* target, Collider* self, Collider* other, Rigidbody* otherBody,
                        GameObject* otherTarget, float sign) {
            Delivery d;
            d.target = target;
            d.trigger = contact.trigger;
            d.began = contact.began;
            d.other = other;
            if (!contact.trigger) {
                d.collision.collider = other;
                d.collision.rigidbody = otherBody;
                d.collision.gameObject = otherTarget;
                d.collision.relativeVelocity = contact.relativeVelocity * sign;
                for (const auto& p : contact.points) {
                    d.collision.contacts.push_back(
                        {p.point, p.normal * sign, p.separation, self, other});
                }
            }
            deliveries.push_back(std::move(d));
        };
        make(targetA, a, b, bodyB, targetB, 1.0f);
        make(targetB, b, a, bodyA, targetA, -1.0f);
    }
    for (const Delivery& d : deliveries) Deliver(d);
}

void Physics::SyncAll() {
    detail::PhysicsScene& state = scene();
    for (const auto& entry : state.colliders) entry.collider->SyncSettings(state.world);
    // The poses were taken by this frame's steps; a frame without one (a paused game, or a
    // short frame) takes them here, so that queries never lag more than a frame.
    if (!state.steppedThisFrame) SyncTransforms();
    state.steppedThisFrame = false;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

namespace {
QueryCounts queryCounts;
}  // namespace

QueryCounts QueryCounts::Get() { return queryCounts; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    ++queryCounts.raycasts;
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
    ++queryCounts.sphereCasts;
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
