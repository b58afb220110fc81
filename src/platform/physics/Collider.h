#pragma once
// Base of the collider components: the shape a game object shows to the scene's queries.
// While the component is enabled and its object active, the collider stands in the
// scene's world (Physics.h) on its object's layer, posed by its transform. The object
// owns the component; the component owns its entry in the world.
#include <bit>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ColliderId.h"
#include "platform/physics/PhysicsWorld.h"

class PhysicsWorld;
class Rigidbody;
class Transform;
struct Bounds;
struct Ray;
struct RaycastHit;
template <class T> class TypeBuilder;
namespace detail { struct ColliderGroup; }

class Collider : public Component {
public:
    Collider() = default;
    // A copy has the settings of the original, not its entry in the world.
    Collider(const Collider& other);
    ~Collider() override;

    // A trigger is found by queries only when they ask for triggers (see Physics.h).
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The world axis-aligned box around the collider as its transform stands now. A
    // disabled collider, or one of an inactive object, reports the box it would have:
    // content reads the bounds of widgets that are switched off.
    Bounds bounds() const;
    // The ray against this collider alone, whatever its layer or trigger flag, with the
    // rules of Physics::Raycast; false while the collider is out of the world.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // The body this collider is part of (see Physics.h), none for a static collider or
    // one out of the world.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<Collider>& type);

protected:
    // The shape of the subclass: adds it to the world (the world's userData is this
    // component, see userData()), and pushes its fields to the world when they differ
    // from what the world was last given. The setters push at once; fields that content
    // writes directly into a live collider are taken at the next full sync (Physics.cpp).
    virtual ColliderId AddShape(PhysicsWorld& world, int layer) const = 0;
    virtual void SyncShape(PhysicsWorld& world, ColliderId id) const = 0;
    // Setters of the subclasses call it to push their change at once.
    void PushSettings() const;
    void* userData() const { return const_cast<Collider*>(this); }
    // Equal bit for bit, so that a value the world refused (not finite) is pushed, and
    // logged, once and not at every sync.
    static bool Same(float a, float b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    }
    static bool Same(const Vector3& a, const Vector3& b) {
        return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
    }

private:
    friend class Physics;
    // Creates the world entry when there is none yet, or switches it on or off.
    void EnsureInWorld(bool enabled) const;
    // Brings the world's layer, trigger flag and shape in step with this component.
    void SyncSettings(PhysicsWorld& world) const;
    // Re-poses the entry when the transform's stamp is newer than that of the pose last
    // given (or none was given yet), and then (or when bodies came or went in its tree)
    // attaches it to its body.
    void SyncPose(PhysicsWorld& world, const Transform& transform) const;
    // The body of the nearest object up the chain of parents, itself included, with a
    // Rigidbody in the world; 0 for none.
    BodyId FindBody() const;
    // Whether the body (or, for a static collider, the root) found last is still up the
    // chain of parents.
    bool StillAttached(const Transform& transform) const;
    // Both, for this collider alone.
    void Sync(PhysicsWorld& world) const;
    // The layer queries of the scene's world see: the object's, read at each query, or
    // while the object's lies outside 0..31 the last one in range read or synced (see
    // PhysicsWorld's LayerReader).
    static int LayerOf(const void* userData);
    // Takes the collider out of Physics' list and its entry out of the world.
    void Release();

    bool isTrigger_ = false;
    // The entry in the world and a mirror of what the world was last told; queries bring
    // the mirror up to date, also through const references.
    mutable ColliderId id_ = 0;
    mutable int worldLayer_ = 0;  // the object's layer at the last sync, in range or not
    mutable int goodLayer_ = 0;   // the last layer in 0..31 seen
    mutable bool worldTrigger_ = false;
    mutable bool posed_ = false;
    mutable unsigned long long poseStamp_ = 0;
    mutable BodyId attachedBody_ = 0;
    // The bodies' epoch of its tree at the last look (Physics::bodiesEpochOf); 0: look again.
    mutable unsigned long long attachEpoch_ = 0;
    mutable const Transform* attachedTo_ = nullptr;  // the body's transform, or the root
    // Place in Physics' list of the colliders in the world, -1 while out of it; and, while
    // in it, the group of the colliders of its tree (filed by root) and its place there.
    int registryIndex_ = -1;
    detail::ColliderGroup* group_ = nullptr;
    int groupIndex_ = -1;
};
