/*
 * Keeps a collider's entry in the physics world in step with its component. Enabling creates the
 * entry or switches it on, lists it with Physics and syncs it; disabling only switches it off, so
 * the next enable finds id_ set and reuses it, and Release removes it. A sync takes settings
 * first, then pose and body, comparing each with the mutable mirror of what the world was last
 * told; that is how const queries can run it.
 */
#include "platform/physics/Collider.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Field("isTrigger", &Collider::isTrigger_);
}

REGISTER_COMPONENT(Collider, Component)

Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}

Collider::~Collider() { Release(); }

void Collider::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    PushSettings();
}

void Collider::PushSettings() const {
    if (id_) Sync(Physics::world());
}

void Collider::EnsureInWorld(bool enabled) const {
    PhysicsWorld& world = Physics::world();
    if (id_) {
        world.SetEnabled(id_, enabled);
        return;
    }
    const int layer = gameObject()->layer();
    worldLayer_ = layer;
    // worldLayer_ keeps the raw value and goodLayer_ the usable one: layer 40 gives 40 and 0, so
    // the next sync sees no change and does not push 40 again.
    goodLayer_ = layer >= 0 && layer < LayerMask::layerCount ? layer : 0;
    if (goodLayer_ != layer) {
        Log::Error("Collider of '" + gameObject()->name() + "': layer " + std::to_string(layer) +
                   " is outside 0..31; it stands on layer 0");
    }
    id_ = AddShape(world, goodLayer_);
    // The mirror starts over with the new entry, so that the next sync pushes a set trigger flag,
    // the pose and the body. Epochs of trees start at 1, so 0 forces the search for a body.
    worldTrigger_ = false;
    posed_ = false;
    attachedBody_ = 0;
    attachEpoch_ = 0;
    attachedTo_ = nullptr;
    if (!enabled) world.SetEnabled(id_, false);
}

void Collider::SyncSettings(PhysicsWorld& world) const {
    // Queries read the layer live (LayerOf); the world's own copy is kept for the
    // physics step, and a layer outside 0..31 is refused (logged once) here.
    const int layer = gameObject()->layer();
    if (layer != worldLayer_) {
        worldLayer_ = layer;
        if (world.SetLayer(id_, layer)) goodLayer_ = layer;
    }
    if (isTrigger_ != worldTrigger_) {
        worldTrigger_ = isTrigger_;
        world.SetTrigger(id_, isTrigger_);
    }
    SyncShape(world, id_);
}

void Collider::SyncPose(PhysicsWorld& world, const Transform& t) const {
    const unsigned long long stamp = t.worldStamp();
    const unsigned long long epoch = Physics::bodiesEpochOf(this);
    const bool moved = !posed_ || stamp > poseStamp_;
    if (!moved && epoch == attachEpoch_) return;
    if (moved) {
        posed_ = true;
        poseStamp_ = stamp;
        world.SetPose(id_, t.position(), t.rotation(), t.lossyScale());
    }
    // A moved collider may have a new parent, so its body is looked for again when the
    // one it had is no longer up its chain (or, for a static one, its root changed); every
    // collider's of a tree is when a body enters or leaves that tree.
    if (epoch == attachEpoch_ && StillAttached(t)) return;
    attachEpoch_ = epoch;
    const BodyId body = FindBody();
    if (body != attachedBody_) {
        attachedBody_ = body;
        world.AttachCollider(id_, body);
    }
}

BodyId Collider::FindBody() const {
    for (const Transform* t = transform(); t; t = t->parent()) {
        if (const auto* body = t->gameObject()->GetComponent<Rigidbody>(); body && body->id_) {
            attachedTo_ = t;
            return body->id_;
        }
    }
    attachedTo_ = transform()->root();
    return 0;
}

bool Collider::StillAttached(const Transform& t) const {
    // Without a body the remembered transform is the root, so only a change of root counts; with
    // one, it must still be met on the way up.
    if (!attachedBody_) return t.root() == attachedTo_;
    for (const Transform* up = &t; up; up = up->parent())
        if (up == attachedTo_) return true;
    return false;
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!id_) return nullptr;
    // Synced first, so that a change of parent since the last step is counted.
    Sync(Physics::world());
    return Physics::BodyById(attachedBody_);
}

void Collider::Sync(PhysicsWorld& world) const {
    SyncSettings(world);
    SyncPose(world, *transform());
}

int Collider::LayerOf(const void* userData) {
    const auto* collider = static_cast<const Collider*>(userData);
    const int layer = collider->gameObject()->layer();
    // With goodLayer_ 5 and the object now on layer 40, queries go on seeing 5.
    if (layer < 0 || layer >= LayerMask::layerCount) return collider->goodLayer_;
    collider->goodLayer_ = layer;
    return layer;
}

void Collider::Release() {
    // Unregister comes first because it erases the collider by id_, cleared below. A second call,
    // as from the destructor after OnDestroy, finds nothing left to do.
    Physics::Unregister(this);
    if (id_) Physics::world().Remove(id_);
    id_ = 0;
    attachedBody_ = 0;
    attachEpoch_ = 0;
    attachedTo_ = nullptr;
}

void Collider::OnEnable() {
    // The entry must exist before Register, which files the collider under id_; Register sets the
    // group whose epoch the sync then reads.
    EnsureInWorld(true);
    Physics::Register(this);
    Sync(Physics::world());
}

void Collider::OnDisable() {
    if (id_) Physics::world().SetEnabled(id_, false);
    Physics::Unregister(this);
}

void Collider::OnDestroy() { Release(); }

Bounds Collider::bounds() const {
    Bounds box;
    if (!gameObject()) return box;
    // Created switched off and not registered, just to be measured; the entry stays for a later
    // enable.
    if (!id_) EnsureInWorld(false);
    Sync(Physics::world());
    Physics::world().GetBounds(id_, box);
    return box;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (registryIndex_ < 0) return false;
    Sync(Physics::world());
    RaycastHit found;
    if (!Physics::world().RaycastCollider(id_, ray.origin, ray.direction, maxDistance, found)) {
        return false;
    }
    found.colliderRef = const_cast<Collider*>(this);
    // Written on a hit only; a miss leaves the caller's hit as it was.
    hit = found;
    return true;
}
