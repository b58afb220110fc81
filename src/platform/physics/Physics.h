#pragma once
// The scene's physics: its one world of colliders and rigid bodies (owned here for the
// whole process; the collider and body components put themselves in and take themselves
// out, so a scene change leaves it empty but for the objects that survive loads), the
// queries game code casts against it, the physics step, and the process-wide settings:
// layer masks of ray casts, the matrix of layer pairs that do not collide, whether
// queries hit triggers. Game thread only.
//
// The step runs with each fixed step of the frame (Engine.h), every 0.02 s of game time:
// the world takes the transforms (a moved body jumps), moves the bodies by one step, and
// writes their poses back into their transforms; then every touch is told to the objects
// involved, in the order of the colliders' entry into the world: OnCollisionEnter on the
// first step two colliders touch and OnCollisionStay on each later one, OnTriggerEnter
// (once) when one of them is a trigger. A collider reports to its body's object when it
// belongs to a body (it does when the nearest object up its chain of parents, itself
// included, that has an enabled Rigidbody exists), else to its own object; the objects
// must be active. Colliders on layers that ignore each other never touch.
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryTriggerInteraction.h"

class Collider;
class Rigidbody;
class Transform;
struct Ray;
struct RaycastHit;
struct Vector3;
namespace detail { struct PhysicsScene; struct ColliderGroup; }

class Physics {
public:
    // Layer 2, "Ignore Raycast".
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    // The mask of a ray cast that names none: every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    // The mask of a query whose caller names none (the engine's default layers): the same
    // set as DefaultRaycastLayers.
    static constexpr int DefaultLayers = DefaultRaycastLayers;

    // Makes colliders on layer1 and layer2 pass through each other (or collide again when
    // ignore is false); the pair is unordered. Layers outside 0..31 are logged and ignored.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    // Whether the pair is ignored; false (and logged) for layers outside 0..31. At start
    // every pair collides.
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Makes two rigid bodies pass through each other in the physics step (or collide
    // again when ignore is false); queries still see both. It holds while both bodies are
    // in the world (enabled); false, and logged, when one of them is not.
    static bool IgnoreCollision(Rigidbody& a, Rigidbody& b, bool ignore = true);

    // Whether queries asked with QueryTriggerInteraction::UseGlobal report triggers;
    // true at start.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Queries see the colliders where the last sync put them: the world takes the poses of
    // the transforms (SyncTransforms) before each physics step, and in a frame that runs no
    // step, once with the frame's input; a collider is posed when it enters the world. So a
    // transform moved since then (by an Update, say) is found where it stood at the sync.
    // Code that moves or places objects and queries at once (level generation, tests)
    // calls SyncTransforms itself first. Queries then follow the rules of PhysicsWorld: enabled colliders of active objects whose
    // layer (read from the object at the query) is on layerMask, a collider holding the
    // origin is not hit, a zero direction or a negative maxDistance hits nothing. Hits
    // carry the collider component.
    //
    // The nearest collider on the ray within maxDistance; hit is written only on a hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The nearest collider that a sphere of radius meets as its centre moves along the
    // direction for at most maxDistance. Colliders the sphere overlaps where it starts are
    // not hit. hit.distance is how far the centre moved, hit.point the touched point of
    // the collider's surface. A negative or non-finite radius hits nothing.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                           RaycastHit& hit, float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The colliders that the sphere touches or holds, in the order in which they first
    // entered the world.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& position, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Brings the poses of the world's colliders up to date with their transforms (see
    // Physics.cpp for how little that costs when nothing moved). Each physics step calls
    // it; game code calls it when it queries what it has just moved or placed (see above).
    static void SyncTransforms();

    // Runs one physics step of `seconds` now: what the engine does at each fixed step.
    static void Simulate(float seconds);

private:
    friend class Collider;
    friend class Rigidbody;
    // The scene's world; every entry's userData is its Collider component.
    static PhysicsWorld& world();
    // The colliders now in the world (enabled, of active objects), kept for the sync.
    static void Register(Collider* collider);
    static void Unregister(Collider* collider);
    // The bodies in the world; a change re-finds the body of every collider of its tree.
    static void RegisterBody(Rigidbody* body);
    static void UnregisterBody(Rigidbody* body);
    static Rigidbody* BodyById(BodyId id);
    // Grows whenever a body enters or leaves the collider's tree (for a collider out of the
    // world, any tree).
    static unsigned long long bodiesEpochOf(const Collider* collider);
    // Files the collider under the root of its tree, or takes it out of its group.
    static void File(Collider* collider, const Transform* root);
    static void Unfile(Collider* collider);
    // Re-files the collider when its root is no longer the one it is filed under, then
    // re-poses it.
    static void SyncFiled(Collider* collider, const Transform& transform);
    // Tells the components what the last step found.
    static void Dispatch(const std::vector<PhysicsWorld::Contact>& contacts);
    // Brings every setting of every collider in the world in step, then the poses when no
    // physics step ran since the last call; once per frame.
    static void SyncAll();
    static detail::PhysicsScene& scene();
    // The engine runs SyncAll with each frame's input and Simulate (which syncs first) at
    // each physics step.
    static const bool systemsAdded_;
};
