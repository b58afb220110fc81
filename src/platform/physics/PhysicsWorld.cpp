#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/log/Log.h"
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/LayerMask.h"

// Axes. Our coordinates are left-handed, Bullet's are called right-handed, yet positions
// cross over unchanged (x, y, z -> x, y, z) and so do rotations, component for component
// (x, y, z, w -> x, y, z, w). Both sides build the same matrix from a quaternion with the
// same formula (v goes to q v q*, the point rotation of operator*(Quaternion, Vector3)),
// and a matrix acting on coordinates knows nothing of handedness: handedness only decides
// how a cross product or the sign of an angle is pictured, and nothing here pictures one.
// So a pose given in our axes is the same pose in Bullet's, and every point, normal and
// distance read back is in our axes without any conversion.
//
// Queries. Bullet keeps the colliders in its broadphase trees (dynamic AABB trees: the
// world's for static colliders, and beside it one with a box per body around its parts),
// which find the candidates of a ray or a sphere; the exact test against each candidate's box
// or sphere is done here in closed form. That gives exact hit points and face normals and
// lets a ray that starts inside a collider pass out of it, which the engine's casts do and
// Bullet's convex casts do not.
//
// Sphere casts. A sphere of radius r whose centre moves along a ray first touches a
// collider when the centre first reaches the collider grown by r: for a sphere, the
// sphere of the summed radius; for a box, the rounded box, which is the union of three
// slabs (the box grown by r along one axis each), twelve cylinders of radius r along the
// edges and eight spheres of radius r at the corners. A centre that starts outside the
// rounded box starts outside every piece (an overlap at the start is refused first), so
// the first touch is the earliest first meeting with any one piece, each found in closed
// form. Box sweeps run in double in the box's own frame: casts start hundreds of units
// away from boxes a few units wide. The broadphase finds the candidates by the same ray
// against bounds grown by r.

namespace {

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

bool Finite(float f) { return std::isfinite(f); }
bool Finite(const Vector3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
bool Finite(const btVector3& v) { return Finite(v.x()) && Finite(v.y()) && Finite(v.z()); }

// The library's pools of contact manifolds and pair algorithms, made and written whole
// when a world is made: 4096 of each by default, about 4.4 MB that every start touched.
// A world that needs more takes them from the heap as it goes, with the same contacts.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::layerCount; }
bool OnMask(int layer, int mask) {
    return ValidLayer(layer) && ((static_cast<unsigned>(mask) >> layer) & 1u);
}

std::string IdText(ColliderId id) { return std::to_string(id); }

// What a Bullet object of the world stands for (its user index): a collider (its own
// object, in the world's broadphase when static), a body's solid compound, the compound of
// a body's trigger parts, which follows the body and never pushes, or the stand-in of a
// body's parts in the parts' tree.
constexpr int queryObject = 0;
constexpr int bodySolid = 1;
constexpr int bodyTriggers = 2;
// The stand-in of all the parts of a body in the parts' tree, for the queries.
constexpr int bodyParts = 3;
// A contact point counts while the shapes are within this of each other.
constexpr btScalar touchingDistance = btScalar(0.01);
// The passes over the queries' trees that tidy them after each step.
constexpr int treeTidyPasses = 1;

// A ray with a unit direction; maxDistance may be infinite.
struct Ray {
    btVector3 origin;
    btVector3 direction;
    btScalar maxDistance;
};

std::optional<Ray> MakeRay(const Vector3& origin, const Vector3& direction, float maxDistance) {
    if (!Finite(origin) || !Finite(direction) || !(maxDistance >= 0)) return std::nullopt;
    // The length in double, so that tiny but non-zero directions still normalise.
    const double length = std::sqrt(double(direction.x) * direction.x +
                                    double(direction.y) * direction.y +
                                    double(direction.z) * direction.z);
    if (!(length > 0)) return std::nullopt;
    const btVector3 unit(btScalar(direction.x / length), btScalar(direction.y / length),
                         btScalar(direction.z / length));
    return Ray{ToBullet(origin), unit, maxDistance};
}

using D3 = std::array<double, 3>;

D3 ToD3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
double Dot(const D3& a, const D3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The first t >= 0 at which o + t d (d of unit length) reaches the sphere (c, radius),
// for an o not inside it: from the surface it counts only when heading inwards.
bool EnterSphere(const D3& o, const D3& d, const D3& c, double radius, double& t) {
    const D3 m{o[0] - c[0], o[1] - c[1], o[2] - c[2]};
    const double b = Dot(m, d);
    if (Dot(m, m) - radius * radius < 0 || b >= 0) return false;
    // The squared distance from the centre to the line, from the perpendicular part of
    // m, which keeps its precision far from the sphere.
    const D3 perp{m[0] - b * d[0], m[1] - b * d[1], m[2] - b * d[2]};
    const double discriminant = radius * radius - Dot(perp, perp);
    if (discriminant < 0) return false;
    t = std::max(0.0, -b - std::sqrt(discriminant));
    return true;
}

// The first t >= 0 at which the ray enters the box [-e, e] from outside (or from its
// surface, heading inwards).
bool EnterSlabs(const D3& o, const D3& d, const D3& e, double& t) {
    double enter = -std::numeric_limits<double>::infinity();
    double exit = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) {
            if (o[i] < -e[i] || o[i] > e[i]) return false;
            continue;
        }
        double near = (-e[i] - o[i]) / d[i], far = (e[i] - o[i]) / d[i];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        exit = std::min(exit, far);
        if (enter > exit) return false;
    }
    if (enter < 0) return false;
    t = enter;
    return true;
}

// The first t >= 0 at which the ray reaches, through its curved side, the cylinder of
// radius r around the edge parallel to axis k at (ci, cj) on axes i and j, which spans
// -hk..hk along k. Its flat ends lie inside the corner spheres, which are tested apart.
bool EnterEdge(const D3& o, const D3& d, int i, int j, int k, double ci, double cj,
               double hk, double r, double& t) {
    const double across = std::sqrt(d[i] * d[i] + d[j] * d[j]);
    if (!(across > 0)) return false;
    // The same test as EnterSphere, in the plane across the edge.
    const double mi = o[i] - ci, mj = o[j] - cj;
    const double ui = d[i] / across, uj = d[j] / across;
    const double b = mi * ui + mj * uj;
    if (mi * mi + mj * mj - r * r < 0 || b >= 0) return false;
    const double pi = mi - b * ui, pj = mj - b * uj;
    const double discriminant = r * r - (pi * pi + pj * pj);
    if (discriminant < 0) return false;
    const double s = std::max(0.0, -b - std::sqrt(discriminant)) / across;
    const double along = o[k] + s * d[k];
    if (along < -hk || along > hk) return false;
    t = s;
    return true;
}

// The first t >= 0 at which a sphere of radius r > 0 centred at o + t d touches the box
// [-h, h]; none when the sphere overlaps the box at t = 0.
bool SweepBox(const D3& o, const D3& d, const D3& h, double r, double& t) {
    double outside2 = 0;
    for (int i = 0; i < 3; ++i) {
        const double gap = o[i] - std::clamp(o[i], -h[i], h[i]);
        outside2 += gap * gap;
    }
    if (outside2 < r * r) return false;
    bool found = false;
    double best = 0;
    auto keep = [&](double candidate) {
        if (!found || candidate < best) best = candidate;
        found = true;
    };
    double candidate = 0;
    for (int axis = 0; axis < 3; ++axis) {
        D3 e = h;
        e[axis] += r;
        if (EnterSlabs(o, d, e, candidate)) keep(candidate);
    }
    for (int k = 0; k < 3; ++k) {
        const int i = (k + 1) % 3, j = (k + 2) % 3;
        for (double si : {-1.0, 1.0}) {
            for (double sj : {-1.0, 1.0}) {
                if (EnterEdge(o, d, i, j, k, si * h[i], sj * h[j], h[k], r, candidate)) {
                    keep(candidate);
                }
            }
        }
    }
    for (int corner = 0; corner < 8; ++corner) {
        const D3 c{corner & 1 ? h[0] : -h[0], corner & 2 ? h[1] : -h[1],
                   corner & 4 ? h[2] : -h[2]};
        if (EnterSphere(o, d, c, r, candidate)) keep(candidate);
    }
    if (found) t = best;
    return found;
}

// The squared distance from o to the segment of half length hh along axis k through the
// origin, and the nearest point of the segment (its coordinate along k).
double SegmentGap2(const D3& o, int k, double hh, double& along) {
    along = std::clamp(o[k], -hh, hh);
    D3 gap = o;
    gap[k] -= along;
    return Dot(gap, gap);
}

// The first t >= 0 at which the ray enters the capsule of radius r around the segment of
// half length hh along axis k (through the origin), for an o not inside it: the earliest
// first meeting with its side or one of its end spheres, as SweepBox does with its pieces.
bool EnterCapsule(const D3& o, const D3& d, int k, double hh, double r, double& t) {
    double along = 0;
    if (SegmentGap2(o, k, hh, along) < r * r) return false;
    const int i = (k + 1) % 3, j = (k + 2) % 3;
    bool found = false;
    double best = 0, candidate = 0;
    auto keep = [&](double c) {
        if (!found || c < best) best = c;
        found = true;
    };
    if (EnterEdge(o, d, i, j, k, 0, 0, hh, r, candidate)) keep(candidate);
    for (double end : {-hh, hh}) {
        D3 c{0, 0, 0};
        c[k] = end;
        if (EnterSphere(o, d, c, r, candidate)) keep(candidate);
    }
    if (found) t = best;
    return found;
}

// The dynamics world of a PhysicsWorld. No body has a continuous-collision threshold, so
// the pass that would make predictive contacts for fast bodies finds none; it is skipped,
// and with it a predicted transform of every body at every step.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
    // Bullet's pass before the contacts damps every body by its damping, which is 0 for
    // every body (drag is Step's own), and predicts its pose after the step, which only
    // continuous collision reads; so it changes nothing and is skipped.
    void predictUnconstraintMotion(btScalar) override {}
    // The bodies' boxes in the broadphase: see its definition, with the step.
    void updateAabbs() override;
};

}  // namespace

struct PhysicsWorld::Impl {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    struct Body;

    // A triangle mesh in its collider's local space, shared by the shapes made of it (a
    // body's compound may hold an older one for a moment).
    struct MeshData {
        btTriangleMesh triangles{true, false};
        std::unique_ptr<btBvhTriangleMeshShape> shape;  // none for a mesh without triangles
        std::vector<btVector3> vertices;
        std::vector<int> indices;
    };
    // The mesh scaled by the collider's object; keeps the data it stands on alive.
    struct ScaledMesh : btScaledBvhTriangleMeshShape {
        ScaledMesh(std::shared_ptr<MeshData> data, const btVector3& scale)
            : btScaledBvhTriangleMeshShape(data->shape.get(), scale), data(std::move(data)) {}
        std::shared_ptr<MeshData> data;
    };

    struct Collider {
        ColliderId id = 0;
        Kind kind = Kind::Box;
        int layer = 0;
        void* userData = nullptr;
        bool enabled = true;
        bool trigger = false;
        // As given: the local shape and the owner's world pose. A capsule keeps its
        // height in size.y and its axis (0 x, 1 y, 2 z) in direction.
        Vector3 center;
        Vector3 size;
        float radius = 0;
        int direction = 1;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::one;
        // The step moved the collider with its body: position and rotation are to be read
        // back from the object's transform before a change of shape uses them.
        bool poseFromBody = false;
        // In world units: the box's half extents, the sphere's or capsule's radius and the
        // capsule's half length between the centres of its caps. The shape's centre and
        // orientation are the object's world transform.
        btVector3 halfExtents{0, 0, 0};
        btScalar worldRadius = 0;
        btScalar halfHeight = 0;
        // Shared with the compound of the body the collider belongs to, which may still
        // hold the old shape for a moment after this one changes.
        std::shared_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;
        // The body the collider is part of (0: a static collider). A part is found by the
        // queries only (through its body, see Enter); the body's compound collides for it.
        BodyId body = 0;
        // A mesh collider's triangles; its scale is kept in halfExtents.
        std::shared_ptr<MeshData> mesh;
        bool meshChanged = false;
        // A body's part is found by the queries through its body's box in the parts' tree
        // rather than in the world (see Enter).
        bool asPart = false;
        // A static collider's entry in the statics' tree, where the queries find it.
        btBroadphaseProxy* queryProxy = nullptr;
    };

    // Where a collider lies in the world for a given local shape and pose.
    struct Placement {
        btTransform transform;
        btVector3 halfExtents{0, 0, 0};
        btScalar radius = 0;
        btScalar halfHeight = 0;
    };

    Impl() {
        // Every pose change pushes its new bounds into the broadphase at once (see Place),
        // so a later simulation step need not recompute the bounds of resting colliders.
        world.setForceUpdateAllAabbs(false);
        // Pairs of overlapping bounds matter only to a simulation step, which finds them
        // itself; finding them on every insertion and move as well would cost a tree walk
        // each time (measured: 40% of the cost of a pose change).
        broadphase.m_deferedcollide = true;
        partsTree.m_deferedcollide = true;
        staticsTree.m_deferedcollide = true;
        world.getPairCache()->setOverlapFilterCallback(&pairFilter);
        world.setGravity(gravity);
        // A body set into another (a jump, a shift) is pushed out without gaining speed.
        world.getSolverInfo().m_splitImpulse = true;
    }

    ~Impl() {
        for (auto& [id, collider] : colliders) Leave(*collider);
        for (auto& [id, body] : bodies) {
            partsTree.destroyProxy(body->parts.getBroadphaseHandle(), world.getDispatcher());
            world.removeRigidBody(body->rigid.get());
            if (body->triggers.getBroadphaseHandle()) world.removeCollisionObject(&body->triggers);
        }
    }

    // Takes an object out of the broadphase and back, so that its pairs are found afresh
    // under what the pair filter says now.
    void Reinsert(btCollisionObject* object) {
        if (!object->getBroadphaseHandle()) return;
        const int group = object->getBroadphaseHandle()->m_collisionFilterGroup;
        const int mask = object->getBroadphaseHandle()->m_collisionFilterMask;
        if (auto* rigid = btRigidBody::upcast(object)) {
            world.removeRigidBody(rigid);
            world.addRigidBody(rigid, group, mask);
        } else {
            world.removeCollisionObject(object);
            world.addCollisionObject(object, group, mask);
        }
    }

    Collider* Find(ColliderId id, const char* what) const {
        if (id < colliderAt.size() && colliderAt[id]) return colliderAt[id];
        Log::Error(std::string("PhysicsWorld.") + what + ": no collider " + IdText(id));
        return nullptr;
    }

    static std::optional<Placement> Compute(Kind kind, const Vector3& center,
                                            const Vector3& size, float radius,
                                            const Vector3& position, const Quaternion& rotation,
                                            const Vector3& scale, int direction = 1) {
        btQuaternion q(rotation.x, rotation.y, rotation.z, rotation.w);
        const btScalar length = q.length();
        if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
        q /= length;
        const btVector3 s = ToBullet(scale);
        Placement p;
        p.transform.setRotation(q);
        p.transform.setOrigin(ToBullet(position) + quatRotate(q, ToBullet(center) * s));
        const btVector3 a = s.absolute();
        if (kind == Kind::Mesh) {
            p.halfExtents = s;
        } else if (kind == Kind::Box) {
            p.halfExtents = (ToBullet(size) * s).absolute() * btScalar(0.5);
        } else if (kind == Kind::Sphere) {
            p.radius = std::fabs(radius) * std::max({a.x(), a.y(), a.z()});
        } else {
            // The radius follows the larger of the two axes across the capsule, the height
            // its own axis; a height below the diameter leaves a sphere.
            const int k = direction;
            p.radius = std::fabs(radius) * std::max(a[(k + 1) % 3], a[(k + 2) % 3]);
            p.halfHeight = std::max(btScalar(0), std::fabs(size.y) * a[k] * btScalar(0.5) - p.radius);
        }
        if (!Finite(p.transform.getOrigin()) || !Finite(p.halfExtents) || !Finite(p.radius) ||
            !Finite(p.halfHeight)) {
            return std::nullopt;
        }
        return p;
    }

    // The owner's pose from where the step left the collider (see poseFromBody).
    void TakePoseFromObject(Collider& c) const {
        WritePartPoses(c);
        if (!c.poseFromBody) return;
        c.poseFromBody = false;
        const btTransform& t = c.object->getWorldTransform();
        const btQuaternion q = t.getRotation();
        c.rotation = Quaternion(q.x(), q.y(), q.z(), q.w());
        c.position = FromBullet(t.getOrigin() - quatRotate(q, ToBullet(c.center) * ToBullet(c.scale)));
    }

    // Puts the collider where the placement says and, when it is in the world, tells the
    // broadphase.
    void Place(Collider& c, const Placement& p) {
        // The body's other parts keep where the last step left them.
        WritePartPoses(c);
        btBroadphaseProxy* handle = c.object->getBroadphaseHandle();
        std::shared_ptr<btCollisionShape> shape;
        if (c.kind == Kind::Mesh) {
            if (!c.shape || p.halfExtents != c.halfExtents || c.meshChanged) {
                if (c.mesh && c.mesh->shape) shape = std::make_shared<ScaledMesh>(c.mesh, p.halfExtents);
                else shape = std::make_shared<btEmptyShape>();
                c.meshChanged = false;
            }
        } else if (c.kind == Kind::Box) {
            if (!c.shape || p.halfExtents != c.halfExtents) {
                shape = std::make_shared<btBoxShape>(p.halfExtents);
            }
        } else if (c.kind == Kind::Sphere) {
            if (!c.shape || p.radius != c.worldRadius) shape = std::make_shared<btSphereShape>(p.radius);
        } else if (!c.shape || p.radius != c.worldRadius || p.halfHeight != c.halfHeight) {
            const btScalar length = 2 * p.halfHeight;
            if (c.direction == 0) shape = std::make_shared<btCapsuleShapeX>(p.radius, length);
            else if (c.direction == 2) shape = std::make_shared<btCapsuleShapeZ>(p.radius, length);
            else shape = std::make_shared<btCapsuleShape>(p.radius, length);
        }
        if (shape) {
            // A shape is never changed in place: a body's compound may hold the old one.
            shape->setUserPointer(&c);
            c.object->setCollisionShape(shape.get());
            // Pairs cached for the old shape must not outlive it.
            if (handle) {
                world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
                    handle, world.getDispatcher());
            }
            c.shape = std::move(shape);
        }
        c.halfExtents = p.halfExtents;
        c.worldRadius = p.radius;
        c.halfHeight = p.halfHeight;
        c.object->setWorldTransform(p.transform);
        if (handle || c.asPart) Bound(c);
        if (c.body) MarkBodyDirty(c.body);
    }

    // Tells the broadphase where the collider lies: its bounds grown by the margin of
    // Bullet's contacts, as the step finds its pairs by them. A body's part is found
    // through its body's box (see BoxParts), which is brought up to date before the next
    // query.
    void Bound(Collider& c) {
        if (c.asPart) {
            MarkPartsMoved(c.body);
            return;
        }
        world.updateSingleAabb(c.object.get());
        // The queries' entry takes the box the world's broadphase holds.
        const btBroadphaseProxy* held = c.object->getBroadphaseHandle();
        if (c.queryProxy && held) {
            staticsTree.setAabb(c.queryProxy, held->m_aabbMin, held->m_aabbMax, world.getDispatcher());
        }
    }

    // Puts the collider where the queries find it. A body's part takes no part in the step
    // (its body's compound collides for it), so it is found through its body's box in a
    // tree of its own, which no step walks for pairs. Colliders without a body are static:
    // they stand in the world's broadphase for the step, where they never collide among
    // themselves (the pair filter below decides which pairs a step looks at), and in a
    // statics' tree for the queries, which so never walk the bodies' compounds.
    void Enter(Collider& c) {
        if (!c.body) {
            c.asPart = false;
            world.addCollisionObject(c.object.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            const btBroadphaseProxy* held = c.object->getBroadphaseHandle();
            c.queryProxy = staticsTree.createProxy(
                held->m_aabbMin, held->m_aabbMax, c.object->getCollisionShape()->getShapeType(),
                c.object.get(), btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter, world.getDispatcher());
            return;
        }
        c.asPart = true;
        MarkPartsMoved(c.body);
    }

    // Takes the collider out of where Enter put it, if it is there.
    void Leave(Collider& c) {
        if (c.asPart) {
            c.asPart = false;
            MarkPartsMoved(c.body);
            return;
        }
        if (c.object->getBroadphaseHandle()) world.removeCollisionObject(c.object.get());
        if (c.queryProxy) staticsTree.destroyProxy(c.queryProxy, world.getDispatcher());
        c.queryProxy = nullptr;
    }

    void Insert(Collider& c) {
        Enter(c);
        if (c.body) MarkBodyDirty(c.body);
        // Static to Bullet, and asleep: its bounds are kept up to date by Place, so the
        // step's own pass over the bounds of active objects leaves it alone.
        c.object->setCollisionFlags(c.object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        c.object->forceActivationState(ISLAND_SLEEPING);
        // Insertion takes the bare bounds; the update adds the margin every later pose
        // change adds too, so rays that graze a face find it as candidate.
        Bound(c);
    }

    ColliderId Add(Kind kind, const Vector3& center, const Vector3& size, float radius,
                   int layer, void* userData, int direction = 1,
                   std::shared_ptr<MeshData> mesh = nullptr) {
        const char* what = kind == Kind::Box      ? "AddBox"
                           : kind == Kind::Sphere ? "AddSphere"
                           : kind == Kind::Mesh   ? "AddMesh"
                                                  : "AddCapsule";
        if (!ValidLayer(layer)) {
            Log::Error(std::string("PhysicsWorld.") + what + ": layer " + std::to_string(layer) +
                       " is outside 0..31");
            return 0;
        }
        const auto placement =
            Finite(center) && Finite(size) && Finite(radius)
                ? Compute(kind, center, size, radius, Vector3::zero, Quaternion::identity,
                          Vector3::one, direction)
                : std::nullopt;
        if (!placement) {
            Log::Error(std::string("PhysicsWorld.") + what + ": the shape is not finite");
            return 0;
        }
        auto c = std::make_unique<Collider>();
        c->id = ++lastId;
        c->kind = kind;
        c->layer = layer;
        c->userData = userData;
        c->center = center;
        c->size = size;
        c->radius = radius;
        c->direction = direction;
        c->mesh = std::move(mesh);
        c->object = std::make_unique<btCollisionObject>();
        c->object->setUserPointer(c.get());
        c->object->setUserIndex(queryObject);
        Place(*c, *placement);
        Insert(*c);
        const ColliderId id = c->id;
        if (colliderAt.size() <= id) colliderAt.resize(size_t(id) + 1, nullptr);
        colliderAt[id] = c.get();
        colliders.emplace(id, std::move(c));
        return id;
    }

    // Tests one candidate against the ray: the distance along it to where it enters the
    // collider and the outward normal there, or nothing.
    static bool Intersect(const Collider& c, const Ray& ray, btScalar& distance,
                          btVector3& normal) {
        const btTransform& t = c.object->getWorldTransform();
        if (c.kind == Kind::Mesh) return IntersectMesh(c, ray, distance, normal);
        if (c.kind == Kind::Box) {
            // Slabs in the box's own frame.
            const btVector3 o = t.invXform(ray.origin);
            const btVector3 d = t.getBasis().transpose() * ray.direction;
            btScalar enter = -std::numeric_limits<btScalar>::infinity();
            btScalar exit = std::numeric_limits<btScalar>::infinity();
            int enterAxis = -1;
            for (int i = 0; i < 3; ++i) {
                const btScalar h = c.halfExtents[i];
                if (d[i] == 0) {
                    if (o[i] < -h || o[i] > h) return false;
                    continue;
                }
                btScalar near = (-h - o[i]) / d[i], far = (h - o[i]) / d[i];
                if (near > far) std::swap(near, far);
                if (near > enter) {
                    enter = near;
                    enterAxis = i;
                }
                exit = std::min(exit, far);
                if (enter > exit) return false;
            }
            // Behind the origin, or the origin is inside.
            if (exit < 0 || enter < 0 || enter > ray.maxDistance) return false;
            btVector3 local(0, 0, 0);
            local[enterAxis] = d[enterAxis] > 0 ? -1 : 1;
            distance = enter;
            normal = t.getBasis() * local;
            return true;
        }
        if (c.kind == Kind::Capsule) {
            // In the capsule's frame, in double like the box sweeps.
            const D3 o = ToD3(t.invXform(ray.origin));
            const D3 d = ToD3(t.getBasis().transpose() * ray.direction);
            double enter = 0;
            if (!EnterCapsule(o, d, c.direction, c.halfHeight, c.worldRadius, enter) ||
                enter > ray.maxDistance) {
                return false;
            }
            const D3 at{o[0] + d[0] * enter, o[1] + d[1] * enter, o[2] + d[2] * enter};
            double along = 0;
            SegmentGap2(at, c.direction, c.halfHeight, along);
            btVector3 local{btScalar(at[0]), btScalar(at[1]), btScalar(at[2])};
            local[c.direction] -= btScalar(along);
            distance = btScalar(enter);
            normal = local.length2() > 0 ? t.getBasis() * local.normalized() : -ray.direction;
            return true;
        }
        const btVector3 m = ray.origin - t.getOrigin();
        const btScalar r = c.worldRadius;
        const btScalar b = m.dot(ray.direction);
        const btScalar outside = m.length2() - r * r;
        // Strictly inside; or outside or on the surface and not heading inwards.
        if (outside < 0 || b >= 0) return false;
        // The squared distance from the centre to the ray's line, taken from the
        // perpendicular part of m, which keeps its precision far from the sphere.
        const btScalar discriminant = r * r - (m - b * ray.direction).length2();
        if (discriminant < 0) return false;
        const btScalar enter = std::max(btScalar(0), -b - std::sqrt(discriminant));
        if (enter > ray.maxDistance) return false;
        distance = enter;
        // A sphere of radius 0 is met only head-on: its normal faces the ray.
        normal = -ray.direction;
        if (r > 0) normal = (m + ray.direction * enter).safeNormalize();
        return true;
    }

    // Tests one candidate against a sphere of radius r > 0 swept along the ray: how far
    // the centre moves until the sphere touches the collider, the point of the collider's
    // surface it touches and the normal there, or nothing.
    static bool Sweep(const Collider& c, const Ray& ray, btScalar r, btScalar& distance,
                      btVector3& point, btVector3& normal) {
        const btTransform& t = c.object->getWorldTransform();
        if (c.kind == Kind::Mesh) return SweepMesh(c, ray, r, distance, point, normal);
        double enter = 0;
        if (c.kind == Kind::Sphere) {
            const btVector3& centre = t.getOrigin();
            if (!EnterSphere(ToD3(ray.origin), ToD3(ray.direction), ToD3(centre),
                             double(c.worldRadius) + r, enter) ||
                enter > ray.maxDistance) {
                return false;
            }
            // At the touch the centres lie c.worldRadius + r > 0 apart (unless that is
            // below what floats resolve so far out: then the normal faces the cast).
            const btVector3 gap = ray.origin + ray.direction * btScalar(enter) - centre;
            const btVector3 n = gap.length2() > 0 ? gap.normalized() : -ray.direction;
            distance = btScalar(enter);
            normal = n;
            point = centre + n * c.worldRadius;
            return true;
        }
        const btVector3 o = t.invXform(ray.origin);
        const btVector3 d = t.getBasis().transpose() * ray.direction;
        if (c.kind == Kind::Capsule) {
            // The capsule grown by r is a capsule too; the touched point lies on the line
            // from the nearest point of the segment to the centre, the capsule's radius out.
            if (!EnterCapsule(ToD3(o), ToD3(d), c.direction, c.halfHeight,
                              double(c.worldRadius) + r, enter) ||
                enter > ray.maxDistance) {
                return false;
            }
            const btVector3 at = o + d * btScalar(enter);
            double along = 0;
            SegmentGap2(ToD3(at), c.direction, c.halfHeight, along);
            btVector3 axisPoint(0, 0, 0);
            axisPoint[c.direction] = btScalar(along);
            const btVector3 gap = at - axisPoint;
            const btVector3 local = gap.length2() > 0 ? gap.normalized() : -d;
            distance = btScalar(enter);
            point = t(axisPoint + local * c.worldRadius);
            normal = t.getBasis() * local;
            return true;
        }
        if (!SweepBox(ToD3(o), ToD3(d), ToD3(c.halfExtents), r, enter) ||
            enter > ray.maxDistance) {
            return false;
        }
        // The touched point is the point of the box nearest to the centre, r away.
        const btVector3 at = o + d * btScalar(enter);
        btVector3 nearest;
        for (int i = 0; i < 3; ++i) {
            nearest[i] = std::clamp(at[i], -c.halfExtents[i], c.halfExtents[i]);
        }
        const btVector3 gap = at - nearest;
        const btVector3 local = gap.length2() > 0 ? gap.normalized() : -d;
        distance = btScalar(enter);
        point = t(nearest);
        normal = t.getBasis() * local;
        return true;
    }

    // Mesh queries. Triangles are met from either side; a ray that starts on the surface
    // hits it at distance 0.
    // The world position of a mesh vertex.
    static btVector3 MeshPoint(const Collider& c, const btVector3& local) {
        return c.object->getWorldTransform()(local * c.halfExtents);
    }
    // The farthest a query from `origin` need look for this mesh: past its world box.
    static btScalar MeshReach(const Collider& c, const btVector3& origin, btScalar limit) {
        btVector3 lo, hi;
        c.object->getCollisionShape()->getAabb(c.object->getWorldTransform(), lo, hi);
        const btScalar far = (origin - (lo + hi) * btScalar(0.5)).length() + (hi - lo).length();
        return std::min(limit, far + 1);
    }

    static bool IntersectMesh(const Collider& c, const Ray& ray, btScalar& distance, btVector3& normal) {
        if (!c.mesh || !c.mesh->shape) return false;
        struct Nearest : btTriangleRaycastCallback {
            using btTriangleRaycastCallback::btTriangleRaycastCallback;
            btScalar reportHit(const btVector3& n, btScalar fraction, int, int) override {
                if (fraction < m_hitFraction) {
                    best = fraction;
                    bestNormal = n;
                    found = true;
                }
                return fraction;
            }
            bool found = false;
            btScalar best = 1;
            btVector3 bestNormal{0, 0, 0};
        };
        const btScalar reach = MeshReach(c, ray.origin, ray.maxDistance);
        const btTransform& t = c.object->getWorldTransform();
        const btVector3& s = c.halfExtents;
        if (s.x() == 0 || s.y() == 0 || s.z() == 0) return false;
        const btVector3 from = t.invXform(ray.origin) / s;
        const btVector3 to = t.invXform(ray.origin + ray.direction * reach) / s;
        Nearest hit(from, to);
        c.mesh->shape->performRaycast(&hit, from, to);
        if (!hit.found) return false;
        distance = hit.best * reach;
        if (distance > ray.maxDistance) return false;
        // A normal transforms with the inverse scale.
        btVector3 n = t.getBasis() * (hit.bestNormal / s);
        n = n.length2() > 0 ? n.normalized() : -ray.direction;
        if (n.dot(ray.direction) > 0) n = -n;
        normal = n;
        return true;
    }

    static bool SweepMesh(const Collider& c, const Ray& ray, btScalar r, btScalar& distance,
                          btVector3& point, btVector3& normal) {
        if (!c.mesh || !c.mesh->shape) return false;
        const btScalar reach = MeshReach(c, ray.origin, ray.maxDistance);
        btSphereShape sphere(r);
        btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
        from.setOrigin(ray.origin);
        to.setOrigin(ray.origin + ray.direction * reach);
        btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
        btCollisionWorld::objectQuerySingle(&sphere, from, to, c.object.get(), c.object->getCollisionShape(),
                                            c.object->getWorldTransform(), result, 0);
        if (!result.hasHit()) return false;
        distance = result.m_closestHitFraction * reach;
        if (distance > ray.maxDistance) return false;
        point = result.m_hitPointWorld;
        normal = result.m_hitNormalWorld.length2() > 0 ? result.m_hitNormalWorld.normalized() : -ray.direction;
        return true;
    }

    // The point of triangle (a, b, c) nearest to p.
    static btVector3 NearestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                                       const btVector3& c) {
        const btVector3 ab = b - a, ac = c - a, ap = p - a;
        const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
        if (d1 <= 0 && d2 <= 0) return a;
        const btVector3 bp = p - b;
        const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
        if (d3 >= 0 && d4 <= d3) return b;
        const btScalar vc = d1 * d4 - d3 * d2;
        if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
        const btVector3 cp = p - c;
        const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
        if (d6 >= 0 && d5 <= d6) return c;
        const btScalar vb = d5 * d2 - d1 * d6;
        if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
        const btScalar va = d3 * d6 - d5 * d4;
        if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
            return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
        const btScalar denom = 1 / (va + vb + vc);
        return a + ab * (vb * denom) + ac * (vc * denom);
    }

    static bool TouchesMesh(const Collider& c, const btVector3& center, btScalar radius) {
        if (!c.mesh) return false;
        const auto& v = c.mesh->vertices;
        const auto& idx = c.mesh->indices;
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            const btVector3 a = MeshPoint(c, v[size_t(idx[i])]);
            const btVector3 b = MeshPoint(c, v[size_t(idx[i + 1])]);
            const btVector3 d = MeshPoint(c, v[size_t(idx[i + 2])]);
            if ((NearestOnTriangle(center, a, b, d) - center).length2() <= radius * radius) return true;
        }
        return false;
    }

    // The mesh data of a vertex and index list; none (logged) when an index is out of range
    // or a value is not finite.
    static std::optional<std::shared_ptr<MeshData>> MakeMesh(const std::vector<Vector3>& vertices,
                                                            const std::vector<int>& triangles,
                                                            const char* what) {
        if (triangles.size() % 3 != 0) {
            Log::Error(std::string("PhysicsWorld.") + what + ": the triangle list is not a multiple of 3");
            return std::nullopt;
        }
        auto data = std::make_shared<MeshData>();
        data->vertices.reserve(vertices.size());
        for (const Vector3& p : vertices) {
            if (!Finite(p)) {
                Log::Error(std::string("PhysicsWorld.") + what + ": a vertex is not finite");
                return std::nullopt;
            }
            data->vertices.push_back(ToBullet(p));
        }
        for (int i : triangles) {
            if (i < 0 || size_t(i) >= vertices.size()) {
                Log::Error(std::string("PhysicsWorld.") + what + ": a triangle index is out of range");
                return std::nullopt;
            }
        }
        data->indices = triangles;
        for (size_t i = 0; i < triangles.size(); i += 3) {
            data->triangles.addTriangle(data->vertices[size_t(triangles[i])],
                                        data->vertices[size_t(triangles[i + 1])],
                                        data->vertices[size_t(triangles[i + 2])], false);
        }
        if (!triangles.empty()) {
            data->shape = std::make_unique<btBvhTriangleMeshShape>(&data->triangles, true);
        }
        return data;
    }

    static RaycastHit MakeHit(const Collider& c, const btVector3& point, const btVector3& normal,
                              btScalar distance) {
        RaycastHit hit;
        hit.userData = c.userData;
        hit.colliderId = c.id;
        hit.point = FromBullet(point);
        hit.normal = FromBullet(normal);
        hit.distance = distance;
        return hit;
    }

    // Visits the broadphase candidates of a ray, or of a sphere swept along it when
    // radius > 0, and keeps the exact hits.
    class RayCallback : public btBroadphaseRayCallback {
    public:
        RayCallback(const Impl& impl, const Ray& ray, btScalar radius, int layerMask,
                    bool hitTriggers, bool nearestOnly, std::vector<RaycastHit>& hits)
            : impl(impl), ray(ray), radius(radius), layerMask(layerMask),
              hitTriggers(hitTriggers), nearestOnly(nearestOnly), hits(hits) {
            for (int i = 0; i < 3; ++i) {
                const btScalar d = ray.direction[i];
                // Components too small to invert count as zero, as Bullet's own ray
                // callback does; the broadphase bounds carry a margin that covers them.
                m_rayDirectionInverse[i] =
                    std::fabs(d) < btScalar(1e-20) ? btScalar(BT_LARGE_FLOAT) : 1 / d;
                m_signs[i] = m_rayDirectionInverse[i] < 0;
            }
            m_lambda_max = ray.maxDistance;
        }

        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object->getUserIndex() == bodyParts) {
                Body& body = *static_cast<Body*>(object->getUserPointer());
                impl.WritePartPoses(body);
                for (const Collider* c : body.members)
                    if (c->asPart) Test(*c);
            } else if (object->getUserIndex() == queryObject) {
                Test(*static_cast<const Collider*>(object->getUserPointer()));
            }
            return true;  // the rest are the bodies' compounds
        }

    private:
        void Test(const Collider& candidate) {
            const Collider* c = &candidate;
            if (!OnMask(impl.LayerOf(*c), layerMask) || (c->trigger && !hitTriggers)) return;
            if (OutOfReach(*c)) return;
            btScalar distance = 0;
            btVector3 point, normal;
            if (radius > 0) {
                if (!Sweep(*c, ray, radius, distance, point, normal)) return;
            } else {
                if (!Intersect(*c, ray, distance, normal)) return;
                point = ray.origin + ray.direction * distance;
            }
            const RaycastHit hit = MakeHit(*c, point, normal, distance);
            if (!nearestOnly) {
                hits.push_back(hit);
            } else if (hits.empty()) {
                hits.push_back(hit);
            } else if (Before(hit, hits.front())) {
                hits.front() = hit;
            }
        }

        // Whether the sphere around the collider lies wholly out of the ray's reach (or the
        // swept sphere's), so that the exact test would find nothing: the parts of a body
        // are candidates together.
        bool OutOfReach(const Collider& c) const {
            btScalar around = 0;
            if (c.kind == Kind::Box) around = c.halfExtents.length();
            else if (c.kind == Kind::Sphere) around = c.worldRadius;
            else if (c.kind == Kind::Capsule) around = c.halfHeight + c.worldRadius;
            else return false;  // a mesh
            const btVector3 m = c.object->getWorldTransform().getOrigin() - ray.origin;
            const btScalar along = std::clamp(m.dot(ray.direction), btScalar(0), ray.maxDistance);
            const btScalar gap2 = (m - ray.direction * along).length2();
            // With room for rounding far from the origin.
            const btScalar reach = around + radius + btScalar(0.01) + btScalar(1e-4) * m.length();
            return gap2 > reach * reach;
        }

        const Impl& impl;
        const Ray& ray;
        btScalar radius;
        int layerMask;
        bool hitTriggers;
        bool nearestOnly;
        std::vector<RaycastHit>& hits;
    };

    static bool Before(const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.colliderId < b.colliderId;
    }

    void CastRay(const Ray& ray, btScalar radius, int layerMask, bool hitTriggers,
                 bool nearestOnly, std::vector<RaycastHit>& hits) {
        BoxParts();
        RayCallback callback(*this, ray, radius, layerMask, hitTriggers, nearestOnly, hits);
        // The broadphase walks the tree with the direction and maxDistance kept in the
        // callback; the end point is only informative, so keep it finite. A sweep grows
        // every node's bounds by the radius.
        const btScalar reach = std::min(ray.maxDistance, btScalar(BT_LARGE_FLOAT));
        const btVector3 grow(radius, radius, radius);
        staticsTree.rayTest(ray.origin, ray.origin + ray.direction * reach, callback, -grow, grow);
        partsTree.rayTest(ray.origin, ray.origin + ray.direction * reach, callback, -grow, grow);
    }

    // Collects the candidates whose broadphase bounds overlap a box.
    class AabbCallback : public btBroadphaseAabbCallback {
    public:
        AabbCallback(const Impl& impl, std::vector<const Collider*>& found)
            : impl(impl), found(found) {}
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object->getUserIndex() == bodyParts) {
                Body& body = *static_cast<Body*>(object->getUserPointer());
                impl.WritePartPoses(body);
                for (const Collider* c : body.members)
                    if (c->asPart) found.push_back(c);
            } else if (object->getUserIndex() == queryObject) {
                found.push_back(static_cast<const Collider*>(object->getUserPointer()));
            }
            return true;  // the rest are the bodies' compounds
        }

    private:
        const Impl& impl;
        std::vector<const Collider*>& found;
    };

    static bool Touches(const Collider& c, const btVector3& center, btScalar radius) {
        const btTransform& t = c.object->getWorldTransform();
        if (c.kind == Kind::Mesh) return TouchesMesh(c, center, radius);
        if (c.kind == Kind::Sphere) {
            const btScalar reach = radius + c.worldRadius;
            return (center - t.getOrigin()).length2() <= reach * reach;
        }
        if (c.kind == Kind::Capsule) {
            const double reach = double(radius) + c.worldRadius;
            double along = 0;
            return SegmentGap2(ToD3(t.invXform(center)), c.direction, c.halfHeight, along) <=
                   reach * reach;
        }
        // The nearest point of the box to the centre, in the box's frame.
        const btVector3 local = t.invXform(center);
        btVector3 nearest = local;
        for (int i = 0; i < 3; ++i) {
            nearest[i] = std::clamp(local[i], -c.halfExtents[i], c.halfExtents[i]);
        }
        return (local - nearest).length2() <= radius * radius;
    }


    // ----------------------------------------------------------------------------------
    // Bodies. A body is a btRigidBody whose shape is the compound of its solid parts, and
    // a second object, the compound of its trigger parts, that follows it each step and
    // never pushes (Bullet has no trigger flag per compound child). A part's own object
    // holds its pose for the queries and takes no part in the simulation.

    struct Part {
        Collider* collider;
        std::shared_ptr<btCollisionShape> shape;
        btTransform local;  // in the body's frame
        void* userData;     // the collider's
    };

    struct Body {
        BodyId id = 0;
        void* userData = nullptr;
        BodySettings settings;
        btCompoundShape solidShape{true, 0};
        btCompoundShape triggerShape{true, 0};
        std::unique_ptr<btRigidBody> rigid;
        btCollisionObject triggers;
        std::vector<Collider*> members;  // colliders attached, in attaching order
        std::vector<BodyId> ignored;      // bodies it passes through (IgnoreBodyPair)
        std::vector<Part> solid;          // compound children, index for index
        std::vector<Part> trigger;
        bool dirty = true;
        // The step's start, for the frozen axes and the contacts' relative speed.
        btTransform before;
        btVector3 velocityBefore{0, 0, 0};
        // Where the last step moved the body. Its parts' objects are posed there only when
        // something reads them (see WritePartPoses), while posesPending.
        btTransform movedTo;
        bool posesPending = false;
        // The stand-in of the parts in the parts' tree, with the box it holds there, and
        // whether that box is to be brought up to date before the next query (BoxParts).
        btCollisionObject parts;
        btVector3 partsMin{0, 0, 0}, partsMax{0, 0, 0};
        bool partsMoved = false;
    };

    Body* BodyAt(BodyId id) const { return id < bodyAt.size() ? bodyAt[id] : nullptr; }

    // Poses a body's parts where the last step left them, if it has not been done: the
    // body stands at movedTo, each part where it stood relative to the body when the step
    // began. Every reader of a part's object (a query, its bounds, a change of its pose,
    // shape or body, the next step's look at the parts) comes here first, so a step costs
    // nothing per part (a ship's parts are posed afresh by the next frame's sync anyway).
    void WritePartPoses(Body& b) const {
        if (!b.posesPending) return;
        b.posesPending = false;
        for (const std::vector<Part>* parts : {&b.solid, &b.trigger}) {
            for (const Part& part : *parts) {
                part.collider->object->setWorldTransform(b.movedTo * part.local);
                part.collider->poseFromBody = true;
            }
        }
    }
    void WritePartPoses(const Collider& c) const {
        if (Body* b = BodyAt(c.body)) WritePartPoses(*b);
    }

    // The box of a body's parts in the parts' tree is brought up to date before the next
    // query.
    void MarkPartsMoved(Body& b) {
        if (b.partsMoved) return;
        b.partsMoved = true;
        boxesDue.push_back(&b);
    }
    void MarkPartsMoved(BodyId id) {
        if (Body* b = BodyAt(id)) MarkPartsMoved(*b);
    }

    // Tells the parts' tree where the parts of the bodies whose parts moved lie: the box
    // around their bounds grown by the margin of Bullet's contacts. Queries test every
    // part of a candidate body exactly, so the box may be looser than that: it is grown by
    // looseness more, and left alone while the bounds stay inside it, so that a body that
    // moves a little, as a sailing ship does at every step, does not rework the tree.
    void BoxParts() {
        for (Body* b : boxesDue) BoxParts(*b);
        boxesDue.clear();
    }
    void BoxParts(Body& b) {
        b.partsMoved = false;
        bool any = false;
        btVector3 lo(0, 0, 0), hi(0, 0, 0);
        auto add = [&](const btCollisionShape& shape, const btTransform& pose) {
            btVector3 shapeMin, shapeMax;
            shape.getAabb(pose, shapeMin, shapeMax);
            if (!any) {
                lo = shapeMin;
                hi = shapeMax;
                any = true;
            }
            lo.setMin(shapeMin);
            hi.setMax(shapeMax);
        };
        if (b.posesPending && !b.dirty) {
            // The parts are the compounds' children as the step moved them (any change
            // since would have marked the body), so the compounds' boxes hold them.
            if (b.solidShape.getNumChildShapes() > 0) add(b.solidShape, b.movedTo);
            if (b.triggerShape.getNumChildShapes() > 0) add(b.triggerShape, b.movedTo);
        } else {
            WritePartPoses(b);
            for (const Collider* c : b.members)
                if (c->asPart) add(*c->object->getCollisionShape(), c->object->getWorldTransform());
        }
        if (!any) return;
        constexpr btScalar looseness = 1;
        const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold,
                               gContactBreakingThreshold);
        lo -= margin;
        hi += margin;
        if (b.partsMin.x() <= lo.x() && b.partsMin.y() <= lo.y() && b.partsMin.z() <= lo.z() &&
            hi.x() <= b.partsMax.x() && hi.y() <= b.partsMax.y() && hi.z() <= b.partsMax.z()) {
            return;
        }
        const btVector3 slack(looseness, looseness, looseness);
        b.partsMin = lo - slack;
        b.partsMax = hi + slack;
        partsTree.setAabb(b.parts.getBroadphaseHandle(), b.partsMin, b.partsMax,
                          world.getDispatcher());
    }

    void MarkBodyDirty(BodyId id) {
        if (Body* b = BodyAt(id)) b->dirty = true;
    }

    Body* FindBody(BodyId id, const char* what) const {
        if (Body* b = BodyAt(id)) return b;
        Log::Error(std::string("PhysicsWorld.") + what + ": no body " + std::to_string(id));
        return nullptr;
    }

    static bool Near(const btTransform& a, const btTransform& b) {
        const btScalar e = btScalar(1e-4);
        if ((a.getOrigin() - b.getOrigin()).length2() > e * e) return false;
        for (int i = 0; i < 3; ++i) {
            if ((a.getBasis()[i] - b.getBasis()[i]).length2() > e * e) return false;
        }
        return true;
    }

    // When the body's parts are the ones its compounds hold, with the same shapes, brings
    // the children's transforms in step in place (as RebuildParts would) and says so;
    // otherwise changes nothing. Makes no lists, so a body that only moved costs little.
    bool MoveParts(Body& b) {
        size_t solidCount = 0, triggerCount = 0;
        for (const Collider* c : b.members) {
            if (!c->enabled) continue;
            const std::vector<Part>& have = c->trigger ? b.trigger : b.solid;
            size_t& i = c->trigger ? triggerCount : solidCount;
            if (i >= have.size() || have[i].collider != c || have[i].shape != c->shape) return false;
            ++i;
        }
        if (solidCount != b.solid.size() || triggerCount != b.trigger.size()) return false;
        const btTransform inverse = b.rigid->getWorldTransform().inverse();
        bool solidMoved = false, triggerMoved = false;
        solidCount = triggerCount = 0;
        for (const Collider* c : b.members) {
            if (!c->enabled) continue;
            std::vector<Part>& have = c->trigger ? b.trigger : b.solid;
            size_t& i = c->trigger ? triggerCount : solidCount;
            const btTransform local = inverse * c->object->getWorldTransform();
            if (!Near(have[i].local, local)) {
                have[i].local = local;
                (c->trigger ? b.triggerShape : b.solidShape).updateChildTransform(int(i), local, false);
                (c->trigger ? triggerMoved : solidMoved) = true;
            }
            ++i;
        }
        if (solidMoved) {
            b.solidShape.recalculateLocalAabb();
            UpdateMass(b);
        }
        if (triggerMoved) b.triggerShape.recalculateLocalAabb();
        return true;
    }

    // Brings the body's compounds in step with its parts: transforms alone are updated in
    // place; a new, lost or reshaped part rebuilds both, and the body's cached pairs go,
    // since they hold collision algorithms chosen for the old children.
    void RebuildParts(Body& b) {
        WritePartPoses(b);
        b.dirty = false;
        if (MoveParts(b)) return;
        // Scratch lists kept from step to step.
        std::vector<Part>& solid = scratchSolid;
        std::vector<Part>& trigger = scratchTrigger;
        solid.clear();
        trigger.clear();
        const btTransform inverse = b.rigid->getWorldTransform().inverse();
        for (Collider* c : b.members) {
            if (!c->enabled) continue;
            (c->trigger ? trigger : solid)
                .push_back({c, c->shape, inverse * c->object->getWorldTransform(), c->userData});
        }
        auto sameSet = [](const std::vector<Part>& a, const std::vector<Part>& b) {
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i) {
                if (a[i].collider != b[i].collider || a[i].shape != b[i].shape) return false;
            }
            return true;
        };
        if (sameSet(solid, b.solid) && sameSet(trigger, b.trigger)) {
            auto move = [](btCompoundShape& compound, std::vector<Part>& have,
                           const std::vector<Part>& want) {
                bool moved = false;
                for (size_t i = 0; i < want.size(); ++i) {
                    if (Near(have[i].local, want[i].local)) continue;
                    have[i].local = want[i].local;
                    compound.updateChildTransform(int(i), want[i].local, false);
                    moved = true;
                }
                if (moved) compound.recalculateLocalAabb();
                return moved;
            };
            if (move(b.solidShape, b.solid, solid)) UpdateMass(b);
            move(b.triggerShape, b.trigger, trigger);
            return;
        }
        auto fill = [](btCompoundShape& compound, const std::vector<Part>& parts) {
            while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(0);
            for (const Part& part : parts) compound.addChildShape(part.local, part.shape.get());
            compound.recalculateLocalAabb();
        };
        b.solid = solid;
        b.trigger = trigger;
        fill(b.solidShape, b.solid);
        fill(b.triggerShape, b.trigger);
        PlaceTriggers(b);
        UpdateMass(b);
        auto* cache = world.getBroadphase()->getOverlappingPairCache();
        if (auto* h = b.rigid->getBroadphaseHandle()) cache->cleanProxyFromPairs(h, world.getDispatcher());
        if (auto* h = b.triggers.getBroadphaseHandle()) cache->cleanProxyFromPairs(h, world.getDispatcher());
    }

    // A body's object of trigger parts stands in the broadphase only while it has some: an
    // empty one would be boxed again at every step for nothing.
    void PlaceTriggers(Body& b) {
        const bool in = b.triggers.getBroadphaseHandle() != nullptr;
        if (!b.trigger.empty() && !in) {
            world.addCollisionObject(&b.triggers, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        } else if (b.trigger.empty() && in) {
            world.removeCollisionObject(&b.triggers);
        }
    }

    void UpdateMass(Body& b) {
        const BodySettings& s = b.settings;
        if (s.kinematic) {
            b.rigid->setMassProps(0, btVector3(0, 0, 0));
        } else {
            const btScalar mass = btScalar(s.mass);
            btVector3 inertia(0, 0, 0);
            if (b.solidShape.getNumChildShapes() > 0) b.solidShape.calculateLocalInertia(mass, inertia);
            // No solid part (a body of triggers only): the inertia of a unit sphere.
            if (inertia.isZero()) inertia.setValue(mass * 0.4f, mass * 0.4f, mass * 0.4f);
            b.rigid->setMassProps(mass, inertia);
        }
        ApplyFactors(b);
        b.rigid->updateInertiaTensor();
    }

    void ApplyFactors(Body& b) {
        const int f = b.settings.constraints;
        auto free = [f](int bit) { return (f & bit) ? btScalar(0) : btScalar(1); };
        b.rigid->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                           free(RigidbodyConstraints::FreezePositionY),
                                           free(RigidbodyConstraints::FreezePositionZ)));
        b.rigid->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                            free(RigidbodyConstraints::FreezeRotationY),
                                            free(RigidbodyConstraints::FreezeRotationZ)));
    }

    void ApplySettings(Body& b) {
        const BodySettings& s = b.settings;
        int flags = b.rigid->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (s.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.rigid->setCollisionFlags(flags);
        b.rigid->setFlags(s.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
        b.rigid->setGravity(s.useGravity && !s.kinematic ? gravity : btVector3(0, 0, 0));
        // Drag is applied by Step itself (see PhysicsWorld.h).
        b.rigid->setDamping(0, 0);
        if (s.kinematic) {
            b.rigid->setLinearVelocity(btVector3(0, 0, 0));
            b.rigid->setAngularVelocity(btVector3(0, 0, 0));
        }
        UpdateMass(b);
    }

    // Pairs the step looks at. The query stand-ins of parts never; parts of one body never
    // meet each other; two objects without a body never; two solids only when one of them
    // is a dynamic body. Layers are tested per child shape (ChildPair below).
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
            auto bodyOf = [](const btCollisionObject* o) -> const Body* {
                return o->getUserIndex() == queryObject ? nullptr
                                                         : static_cast<const Body*>(o->getUserPointer());
            };
            auto standIn = [](const btCollisionObject* o) {
                return o->getUserIndex() == queryObject &&
                       static_cast<const Collider*>(o->getUserPointer())->body != 0;
            };
            if (standIn(a) || standIn(b)) return false;
            const Body* ba = bodyOf(a);
            const Body* bb = bodyOf(b);
            if (!ba && !bb) return false;
            if (ba == bb) return false;
            if (ba && bb && std::find(ba->ignored.begin(), ba->ignored.end(), bb->id) != ba->ignored.end())
                return false;
            auto isTrigger = [](const btCollisionObject* o) {
                return o->getUserIndex() == bodyTriggers ||
                       (o->getUserIndex() == queryObject &&
                        static_cast<const Collider*>(o->getUserPointer())->trigger);
            };
            if (isTrigger(a) || isTrigger(b)) return true;
            auto dynamic = [](const Body* body) { return body && !body->settings.kinematic; };
            return dynamic(ba) || dynamic(bb);
        }
    };

    int LayerOf(const Collider& c) const { return layerReader ? layerReader(c.userData) : c.layer; }

    LayerReader layerReader = nullptr;
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    // The bodies' parts, for the queries (see Enter); its proxies' client objects are the
    // parts' own objects, as in the world's broadphase.
    btDbvtBroadphase partsTree;
    // The static colliders again, for the queries (see Enter), with the boxes they have in
    // the world's broadphase.
    btDbvtBroadphase staticsTree;
    btSequentialImpulseConstraintSolver solver;
    // A dynamics world, so that rigid bodies and contacts can join the same world later.
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::unordered_map<ColliderId, std::unique_ptr<Collider>> colliders;
    // The same colliders by id (null for an id no longer in use): the lookups on the path
    // of every pose change and step index instead of hashing.
    std::vector<Collider*> colliderAt;
    ColliderId lastId = 0;
    PairFilter pairFilter;
    LayerPairFilter layerPairFilter = nullptr;
    btVector3 gravity{0, btScalar(-9.81), 0};
    std::unordered_map<BodyId, std::unique_ptr<Body>> bodies;
    std::vector<Body*> bodyAt;  // the same bodies by id, as colliderAt
    std::vector<Body*> bodyOrder;  // by ascending id, for a deterministic step
    BodyId lastBodyId = 0;
    // Pairs of colliders touching after the last step, by (lower id, higher id).
    std::vector<std::pair<ColliderId, ColliderId>> touching;
    // Scratch of the step, kept from step to step: the contact of each pair of colliders
    // by (lower id, higher id), and the pairs touching after it.
    std::unordered_map<std::uint64_t, size_t> contactOfPair;
    std::vector<std::pair<ColliderId, ColliderId>> touchingNow;
    std::vector<Part> scratchSolid, scratchTrigger;
    // The bodies whose parts' box is to be brought up to date (see BoxParts).
    std::vector<Body*> boxesDue;

    // The steps of PhysicsWorld::Step, in order: each body's pose before the step and its
    // speed after drag and frozen axes; Bullet's step and the tidying of the queries'
    // trees; the frozen axes undone and the moved bodies' parts marked to follow; the
    // contacts listed by pair of colliders; and which of them began in this step.
    void StartStep(btScalar dt);
    void Simulate(btScalar dt);
    void SettleBodies(std::vector<void*>* movedParts);
    void CollectContacts(std::vector<Contact>& contacts);
    void MarkBegun(std::vector<Contact>& contacts);
};

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

ColliderId PhysicsWorld::AddBox(const Vector3& center, const Vector3& size, int layer,
                                void* userData) {
    return impl->Add(Impl::Kind::Box, center, size, 0, layer, userData);
}

ColliderId PhysicsWorld::AddSphere(const Vector3& center, float radius, int layer,
                                   void* userData) {
    return impl->Add(Impl::Kind::Sphere, center, Vector3::zero, radius, layer, userData);
}

ColliderId PhysicsWorld::AddCapsule(const Vector3& center, float radius, float height,
                                    int direction, int layer, void* userData) {
    if (direction < 0 || direction > 2) {
        Log::Error("PhysicsWorld.AddCapsule: direction " + std::to_string(direction) +
                   " is not 0, 1 or 2");
        return 0;
    }
    return impl->Add(Impl::Kind::Capsule, center, Vector3(0, height, 0), radius, layer, userData,
                     direction);
}

ColliderId PhysicsWorld::AddMesh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                                 int layer, void* userData) {
    auto mesh = Impl::MakeMesh(vertices, triangles, "AddMesh");
    if (!mesh) return 0;
    return impl->Add(Impl::Kind::Mesh, Vector3::zero, Vector3::zero, 0, layer, userData, 1, std::move(*mesh));
}

bool PhysicsWorld::SetMesh(ColliderId id, const std::vector<Vector3>& vertices,
                           const std::vector<int>& triangles) {
    Impl::Collider* c = impl->Find(id, "SetMesh");
    if (!c) return false;
    impl->TakePoseFromObject(*c);
    if (c->kind != Impl::Kind::Mesh) {
        Log::Error("PhysicsWorld.SetMesh: collider " + IdText(id) + " is not a mesh");
        return false;
    }
    auto mesh = Impl::MakeMesh(vertices, triangles, "SetMesh");
    if (!mesh) return false;
    c->mesh = std::move(*mesh);
    c->meshChanged = true;
    const auto placement = Impl::Compute(c->kind, c->center, c->size, c->radius, c->position,
                                         c->rotation, c->scale, c->direction);
    if (placement) impl->Place(*c, *placement);
    return true;
}

bool PhysicsWorld::SetCapsule(ColliderId id, const Vector3& center, float radius, float height,
                              int direction) {
    Impl::Collider* c = impl->Find(id, "SetCapsule");
    if (!c) return false;
    impl->TakePoseFromObject(*c);
    if (c->kind != Impl::Kind::Capsule || direction < 0 || direction > 2) {
        Log::Error("PhysicsWorld.SetCapsule: collider " + IdText(id) +
                   " is not a capsule or the direction is not 0, 1 or 2");
        return false;
    }
    const Vector3 size(0, height, 0);
    const auto placement = Finite(center) && Finite(radius) && Finite(height)
                               ? Impl::Compute(c->kind, center, size, radius, c->position,
                                               c->rotation, c->scale, direction)
                               : std::nullopt;
    if (!placement) {
        Log::Error("PhysicsWorld.SetCapsule: collider " + IdText(id) +
                   ": the capsule is not finite");
        return false;
    }
    if (direction != c->direction) c->shape.reset();  // another axis is another shape
    c->center = center;
    c->size = size;
    c->radius = radius;
    c->direction = direction;
    impl->Place(*c, *placement);
    return true;
}

bool PhysicsWorld::Remove(ColliderId id) {
    Impl::Collider* c = impl->Find(id, "Remove");
    if (!c) return false;
    if (c->body) AttachCollider(id, 0);
    impl->Leave(*c);
    impl->colliderAt[id] = nullptr;
    impl->colliders.erase(id);
    return true;
}

bool PhysicsWorld::SetPose(ColliderId id, const Vector3& position, const Quaternion& rotation,
                           const Vector3& lossyScale) {
    Impl::Collider* c = impl->Find(id, "SetPose");
    if (!c) return false;
    const bool finite = Finite(position) && Finite(lossyScale) && Finite(rotation.x) &&
                        Finite(rotation.y) && Finite(rotation.z) && Finite(rotation.w);
    const auto placement = finite ? Impl::Compute(c->kind, c->center, c->size, c->radius,
                                                  position, rotation, lossyScale, c->direction)
                                  : std::nullopt;
    if (!placement) {
        Log::Error("PhysicsWorld.SetPose: collider " + IdText(id) +
                   ": the pose is not finite or the rotation is zero");
        return false;
    }
    c->position = position;
    c->rotation = rotation;
    c->scale = lossyScale;
    c->poseFromBody = false;
    impl->Place(*c, *placement);
    return true;
}

bool PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    Impl::Collider* c = impl->Find(id, "SetEnabled");
    if (!c) return false;
    if (c->enabled == enabled) return true;
    impl->WritePartPoses(*c);
    c->enabled = enabled;
    if (enabled) {
        impl->Insert(*c);
    } else {
        impl->Leave(*c);
    }
    if (c->body) impl->MarkBodyDirty(c->body);
    return true;
}

bool PhysicsWorld::SetTrigger(ColliderId id, bool trigger) {
    Impl::Collider* c = impl->Find(id, "SetTrigger");
    if (!c) return false;
    c->trigger = trigger;
    // Bullet's word for a trigger: reported in contacts, never pushed apart.
    const int flags = c->object->getCollisionFlags();
    c->object->setCollisionFlags(trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                         : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (c->body) impl->MarkBodyDirty(c->body);
    else if (c->enabled) impl->Reinsert(c->object.get());
    return true;
}

bool PhysicsWorld::SetLayer(ColliderId id, int layer) {
    Impl::Collider* c = impl->Find(id, "SetLayer");
    if (!c) return false;
    if (!ValidLayer(layer)) {
        Log::Error("PhysicsWorld.SetLayer: collider " + IdText(id) + ": layer " +
                   std::to_string(layer) + " is outside 0..31");
        return false;
    }
    c->layer = layer;
    return true;
}

void PhysicsWorld::SetLayerReader(LayerReader read) { impl->layerReader = read; }

bool PhysicsWorld::SetBox(ColliderId id, const Vector3& center, const Vector3& size) {
    Impl::Collider* c = impl->Find(id, "SetBox");
    if (!c) return false;
    impl->TakePoseFromObject(*c);
    if (c->kind != Impl::Kind::Box) {
        Log::Error("PhysicsWorld.SetBox: collider " + IdText(id) + " is not a box");
        return false;
    }
    const auto placement = Finite(center) && Finite(size)
                               ? Impl::Compute(c->kind, center, size, 0, c->position,
                                               c->rotation, c->scale)
                               : std::nullopt;
    if (!placement) {
        Log::Error("PhysicsWorld.SetBox: collider " + IdText(id) + ": the box is not finite");
        return false;
    }
    c->center = center;
    c->size = size;
    impl->Place(*c, *placement);
    return true;
}

bool PhysicsWorld::SetSphere(ColliderId id, const Vector3& center, float radius) {
    Impl::Collider* c = impl->Find(id, "SetSphere");
    if (!c) return false;
    impl->TakePoseFromObject(*c);
    if (c->kind != Impl::Kind::Sphere) {
        Log::Error("PhysicsWorld.SetSphere: collider " + IdText(id) + " is not a sphere");
        return false;
    }
    const auto placement = Finite(center) && Finite(radius)
                               ? Impl::Compute(c->kind, center, Vector3::zero, radius,
                                               c->position, c->rotation, c->scale)
                               : std::nullopt;
    if (!placement) {
        Log::Error("PhysicsWorld.SetSphere: collider " + IdText(id) +
                   ": the sphere is not finite");
        return false;
    }
    c->center = center;
    c->radius = radius;
    impl->Place(*c, *placement);
    return true;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           int layerMask, RaycastHit& hit, bool hitTriggers) const {
    const auto ray = MakeRay(origin, direction, maxDistance);
    if (!ray) return false;
    std::vector<RaycastHit> hits;
    impl->CastRay(*ray, 0, layerMask, hitTriggers, true, hits);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin,
                                                 const Vector3& direction, float maxDistance,
                                                 int layerMask, bool hitTriggers) const {
    std::vector<RaycastHit> hits;
    const auto ray = MakeRay(origin, direction, maxDistance);
    if (!ray) return hits;
    impl->CastRay(*ray, 0, layerMask, hitTriggers, false, hits);
    std::sort(hits.begin(), hits.end(), Impl::Before);
    return hits;
}

std::vector<ColliderId> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                    int layerMask) const {
    std::vector<ColliderId> ids;
    if (!Finite(center) || !(radius >= 0) || !Finite(radius)) return ids;
    const btVector3 c = ToBullet(center);
    const btVector3 reach(radius, radius, radius);
    std::vector<const Impl::Collider*> candidates;
    impl->BoxParts();
    Impl::AabbCallback callback(*impl, candidates);
    impl->staticsTree.aabbTest(c - reach, c + reach, callback);
    impl->partsTree.aabbTest(c - reach, c + reach, callback);
    for (const Impl::Collider* candidate : candidates) {
        if (OnMask(impl->LayerOf(*candidate), layerMask) && Impl::Touches(*candidate, c, radius)) {
            ids.push_back(candidate->id);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, int layerMask, RaycastHit& hit,
                              bool hitTriggers) const {
    if (!(radius >= 0) || !Finite(radius)) return false;
    if (radius == 0) return Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
    const auto ray = MakeRay(origin, direction, maxDistance);
    if (!ray) return false;
    std::vector<RaycastHit> hits;
    impl->CastRay(*ray, radius, layerMask, hitTriggers, true, hits);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool PhysicsWorld::RaycastCollider(ColliderId id, const Vector3& origin,
                                   const Vector3& direction, float maxDistance,
                                   RaycastHit& hit) const {
    const Impl::Collider* c = impl->Find(id, "RaycastCollider");
    if (!c || !c->enabled) return false;
    impl->WritePartPoses(*c);
    const auto ray = MakeRay(origin, direction, maxDistance);
    if (!ray) return false;
    btScalar distance = 0;
    btVector3 normal;
    if (!Impl::Intersect(*c, *ray, distance, normal)) return false;
    hit = Impl::MakeHit(*c, ray->origin + ray->direction * distance, normal, distance);
    return true;
}

bool PhysicsWorld::GetBounds(ColliderId id, Bounds& bounds) const {
    const Impl::Collider* c = impl->Find(id, "GetBounds");
    if (!c) return false;
    impl->WritePartPoses(*c);
    const btTransform& t = c->object->getWorldTransform();
    btVector3 extents(c->worldRadius, c->worldRadius, c->worldRadius);
    const btMatrix3x3& basis = t.getBasis();
    if (c->kind == Impl::Kind::Box) {
        // Each world axis gathers the turned half extents along it.
        for (int i = 0; i < 3; ++i) extents[i] = basis[i].absolute().dot(c->halfExtents);
    } else if (c->kind == Impl::Kind::Capsule) {
        // The caps' centres lie halfHeight along the turned axis.
        btVector3 half(0, 0, 0);
        half[c->direction] = c->halfHeight;
        for (int i = 0; i < 3; ++i) extents[i] += basis[i].absolute().dot(half);
    }
    if (c->kind == Impl::Kind::Mesh) {
        // The box of the mesh's vertices as they stand; a point at the origin without any.
        btVector3 lo = t.getOrigin(), hi = t.getOrigin();
        if (c->mesh && !c->mesh->vertices.empty()) {
            lo = hi = Impl::MeshPoint(*c, c->mesh->vertices.front());
            for (const btVector3& v : c->mesh->vertices) {
                const btVector3 w = Impl::MeshPoint(*c, v);
                lo.setMin(w);
                hi.setMax(w);
            }
        }
        bounds.center = FromBullet((lo + hi) * btScalar(0.5));
        bounds.extents = FromBullet((hi - lo) * btScalar(0.5));
        return true;
    }
    bounds.center = FromBullet(t.getOrigin());
    bounds.extents = FromBullet(extents);
    return true;
}

// ---------------------------------------------------------------------------------------
// Bodies and the step.

// The boxes by which the step finds its pairs. Bullet would give the broadphase every
// moving object's exact box at every step (grown by the contact margin and by where the
// body's velocity takes it in the step), and a sailing ship's box leaves the broadphase's
// own small margin at nearly every step, so that each step took every ship out of the tree
// and put it back. A body's compound is given its box grown by bodySlack instead, and the
// broadphase is told nothing while the exact box stays inside the one it holds. Pairs are
// only candidates: the compounds' own child boxes decide which parts meet, so a looser box
// finds the same contacts (a pair may just be found a few steps early). Queries never take
// the compounds as candidates.
void DynamicsWorld::updateAabbs() {
    constexpr btScalar bodySlack = 1;
    const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold,
                           gContactBreakingThreshold);
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
        const int role = object->getUserIndex();
        btBroadphaseProxy* held = object->getBroadphaseHandle();
        if ((role != bodySolid && role != bodyTriggers) || !held) {
            updateSingleAabb(object);
            continue;
        }
        btVector3 lo, hi;
        object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
        lo -= margin;
        hi += margin;
        // A box out of all measure is left to Bullet, which takes the body out of the
        // simulation and says so.
        if (!((hi - lo).length2() < btScalar(1e12))) {
            updateSingleAabb(object);
            continue;
        }
        // The box the broadphase holds (given here, or the exact one of the object's entry).
        if (held->m_aabbMin.x() <= lo.x() && held->m_aabbMin.y() <= lo.y() &&
            held->m_aabbMin.z() <= lo.z() && hi.x() <= held->m_aabbMax.x() &&
            hi.y() <= held->m_aabbMax.y() && hi.z() <= held->m_aabbMax.z()) {
            continue;
        }
        const btVector3 slack(bodySlack, bodySlack, bodySlack);
        getBroadphase()->setAabb(held, lo - slack, hi + slack, getDispatcher());
    }
}

namespace {
// The world being stepped, for the layer test of child shapes, which Bullet asks through
// process-wide hooks.
const PhysicsWorld::Impl* stepping = nullptr;
}  // namespace

bool PhysicsWorld::ChildPairCollides(const void* shapeA, const void* shapeB) {
    if (!stepping || !stepping->layerPairFilter) return true;
    const auto* a = static_cast<const Impl::Collider*>(
        static_cast<const btCollisionShape*>(shapeA)->getUserPointer());
    const auto* b = static_cast<const Impl::Collider*>(
        static_cast<const btCollisionShape*>(shapeB)->getUserPointer());
    if (!a || !b) return true;
    return stepping->layerPairFilter(stepping->LayerOf(*a), stepping->LayerOf(*b));
}

namespace {
bool ChildPairHook(const btCollisionShape* a, const btCollisionShape* b) {
    return PhysicsWorld::ChildPairCollides(a, b);
}
}  // namespace

void PhysicsWorld::SetLayerPairFilter(LayerPairFilter collides) {
    impl->layerPairFilter = collides;
    gCompoundChildShapePairCallback = &ChildPairHook;
    gCompoundCompoundChildShapePairCallback = &ChildPairHook;
}

BodyId PhysicsWorld::AddBody(const Vector3& position, const Quaternion& rotation,
                             void* userData) {
    const auto placement = Impl::Compute(Impl::Kind::Sphere, Vector3::zero, Vector3::zero, 0,
                                         position, rotation, Vector3::one);
    if (!Finite(position) || !placement) {
        Log::Error("PhysicsWorld.AddBody: the pose is not finite or the rotation is zero");
        return 0;
    }
    auto b = std::make_unique<Impl::Body>();
    b->id = ++impl->lastBodyId;
    b->userData = userData;
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &b->solidShape, btVector3(1, 1, 1));
    info.m_friction = 0.5f;
    info.m_restitution = 0;
    b->rigid = std::make_unique<btRigidBody>(info);
    b->rigid->setUserPointer(b.get());
    b->rigid->setUserIndex(bodySolid);
    b->rigid->setActivationState(DISABLE_DEACTIVATION);
    b->rigid->setWorldTransform(placement->transform);
    b->rigid->setInterpolationWorldTransform(placement->transform);
    b->triggers.setCollisionShape(&b->triggerShape);
    b->triggers.setUserPointer(b.get());
    b->triggers.setUserIndex(bodyTriggers);
    b->triggers.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b->triggers.setActivationState(DISABLE_DEACTIVATION);
    b->triggers.setWorldTransform(placement->transform);
    // The parts' box starts as the body's point; the first part gives it its size.
    b->parts.setUserPointer(b.get());
    b->parts.setUserIndex(bodyParts);
    b->partsMin = b->partsMax = placement->transform.getOrigin();
    b->parts.setBroadphaseHandle(impl->partsTree.createProxy(
        b->partsMin, b->partsMax, COMPOUND_SHAPE_PROXYTYPE, &b->parts, btBroadphaseProxy::StaticFilter,
        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter, impl->world.getDispatcher()));
    impl->ApplySettings(*b);
    impl->world.addRigidBody(b->rigid.get(), btBroadphaseProxy::DefaultFilter,
                             btBroadphaseProxy::AllFilter);
    // The trigger parts' object enters the broadphase with the first of them (PlaceTriggers).
    const BodyId id = b->id;
    impl->bodyOrder.push_back(b.get());
    if (impl->bodyAt.size() <= id) impl->bodyAt.resize(size_t(id) + 1, nullptr);
    impl->bodyAt[id] = b.get();
    impl->bodies.emplace(id, std::move(b));
    return id;
}

bool PhysicsWorld::RemoveBody(BodyId id) {
    Impl::Body* b = impl->FindBody(id, "RemoveBody");
    if (!b) return false;
    for (Impl::Collider* member : std::vector<Impl::Collider*>(b->members)) AttachCollider(member->id, 0);
    for (BodyId other : b->ignored)
        if (Impl::Body* o = impl->BodyAt(other)) std::erase(o->ignored, id);
    impl->world.removeRigidBody(b->rigid.get());
    if (b->triggers.getBroadphaseHandle()) impl->world.removeCollisionObject(&b->triggers);
    impl->partsTree.destroyProxy(b->parts.getBroadphaseHandle(), impl->world.getDispatcher());
    if (b->partsMoved) std::erase(impl->boxesDue, b);
    std::erase(impl->bodyOrder, b);
    impl->bodyAt[id] = nullptr;
    impl->bodies.erase(id);
    return true;
}

bool PhysicsWorld::IgnoreBodyPair(BodyId a, BodyId b, bool ignore) {
    Impl::Body* ba = impl->FindBody(a, "IgnoreBodyPair");
    Impl::Body* bb = impl->FindBody(b, "IgnoreBodyPair");
    if (!ba || !bb) return false;
    if (ba == bb) return true;  // parts of one body never meet anyway
    const bool was = std::find(ba->ignored.begin(), ba->ignored.end(), b) != ba->ignored.end();
    if (was == ignore) return true;
    if (ignore) {
        ba->ignored.push_back(b);
        bb->ignored.push_back(a);
    } else {
        std::erase(ba->ignored, b);
        std::erase(bb->ignored, a);
    }
    // The broadphase keeps the pairs it has; entering again asks the filter anew.
    impl->Reinsert(ba->rigid.get());
    impl->Reinsert(&ba->triggers);
    return true;
}

bool PhysicsWorld::SetBodySettings(BodyId id, const BodySettings& settings) {
    Impl::Body* b = impl->FindBody(id, "SetBodySettings");
    if (!b) return false;
    if (!Finite(settings.mass) || !(settings.mass > 0) || !Finite(settings.drag) ||
        settings.drag < 0 || !Finite(settings.angularDrag) || settings.angularDrag < 0) {
        Log::Error("PhysicsWorld.SetBodySettings: body " + std::to_string(id) +
                   ": mass must be positive, drags not negative, all finite");
        return false;
    }
    const bool kinematicChanged = settings.kinematic != b->settings.kinematic;
    b->settings = settings;
    impl->ApplySettings(*b);
    if (kinematicChanged) {
        // Which pairs the step looks at depends on it.
        impl->Reinsert(b->rigid.get());
        impl->Reinsert(&b->triggers);
    }
    return true;
}

bool PhysicsWorld::SetBodyPose(BodyId id, const Vector3& position, const Quaternion& rotation) {
    Impl::Body* b = impl->FindBody(id, "SetBodyPose");
    if (!b) return false;
    const auto placement = Impl::Compute(Impl::Kind::Sphere, Vector3::zero, Vector3::zero, 0,
                                         position, rotation, Vector3::one);
    if (!Finite(position) || !placement) {
        Log::Error("PhysicsWorld.SetBodyPose: body " + std::to_string(id) +
                   ": the pose is not finite or the rotation is zero");
        return false;
    }
    // A kinematic body keeps its last pose as the interpolation pose, from which the step
    // takes its velocity; a dynamic one jumps and keeps its velocity.
    b->rigid->setWorldTransform(placement->transform);
    if (!b->settings.kinematic) b->rigid->setInterpolationWorldTransform(placement->transform);
    b->triggers.setWorldTransform(placement->transform);
    b->dirty = true;
    return true;
}

bool PhysicsWorld::GetBodyPose(BodyId id, Vector3& position, Quaternion& rotation) const {
    const Impl::Body* b = impl->FindBody(id, "GetBodyPose");
    if (!b) return false;
    const btTransform& t = b->rigid->getWorldTransform();
    position = FromBullet(t.getOrigin());
    const btQuaternion q = t.getRotation();
    rotation = Quaternion(q.x(), q.y(), q.z(), q.w());
    return true;
}

bool PhysicsWorld::SetBodyVelocity(BodyId id, const Vector3& linear, const Vector3& angular) {
    Impl::Body* b = impl->FindBody(id, "SetBodyVelocity");
    if (!b) return false;
    if (!Finite(linear) || !Finite(angular)) {
        Log::Error("PhysicsWorld.SetBodyVelocity: body " + std::to_string(id) +
                   ": the velocity is not finite");
        return false;
    }
    if (b->settings.kinematic) return true;  // a kinematic body moves by its pose only
    b->rigid->setLinearVelocity(ToBullet(linear));
    b->rigid->setAngularVelocity(ToBullet(angular));
    return true;
}

bool PhysicsWorld::GetBodyVelocity(BodyId id, Vector3& linear, Vector3& angular) const {
    const Impl::Body* b = impl->FindBody(id, "GetBodyVelocity");
    if (!b) return false;
    linear = FromBullet(b->rigid->getLinearVelocity());
    angular = FromBullet(b->rigid->getAngularVelocity());
    return true;
}

bool PhysicsWorld::AttachCollider(ColliderId id, BodyId body) {
    Impl::Collider* c = impl->Find(id, "AttachCollider");
    if (!c) return false;
    if (c->body == body) return true;
    impl->WritePartPoses(*c);
    Impl::Body* to = nullptr;
    if (body && !(to = impl->FindBody(body, "AttachCollider"))) return false;
    if (c->body) {
        if (Impl::Body* from = impl->BodyAt(c->body)) {
            std::erase(from->members, c);
            from->dirty = true;
        }
    }
    c->body = body;
    if (to) {
        to->members.push_back(c);
        to->dirty = true;
    }
    // From part to static collider or back: it moves between its body's box in the parts'
    // tree and the world, where its pairs are found afresh.
    if (c->enabled) {
        impl->Leave(*c);
        impl->Insert(*c);
    }
    return true;
}

// The steps of Step, in the order it calls them.

void PhysicsWorld::Impl::StartStep(btScalar dt) {
    for (Body* b : bodyOrder) {
        if (b->dirty) RebuildParts(*b);
        btRigidBody& rigid = *b->rigid;
        b->before = rigid.getWorldTransform();
        b->triggers.setWorldTransform(b->before);
        if (b->settings.kinematic) {
            b->velocityBefore = rigid.getLinearVelocity();
            continue;
        }
        // Frozen axes take no speed; drag divides the speed by 1 + drag × step.
        btVector3 v = rigid.getLinearVelocity() * (1 / (1 + btScalar(b->settings.drag) * dt));
        btVector3 w = rigid.getAngularVelocity() * (1 / (1 + btScalar(b->settings.angularDrag) * dt));
        v *= rigid.getLinearFactor();
        w *= rigid.getAngularFactor();
        rigid.setLinearVelocity(v);
        rigid.setAngularVelocity(w);
        b->velocityBefore = v;
    }
}

void PhysicsWorld::Impl::Simulate(btScalar dt) {
    world.stepSimulation(dt, 0, dt);
    // The queries' trees are never walked for pairs, which is where Bullet would tidy them.
    partsTree.m_sets[0].optimizeIncremental(treeTidyPasses);
    staticsTree.m_sets[0].optimizeIncremental(treeTidyPasses);
}

void PhysicsWorld::Impl::SettleBodies(std::vector<void*>* movedParts) {
    for (Body* b : bodyOrder) {
        if (b->settings.kinematic) continue;
        btRigidBody& rigid = *b->rigid;
        // What the solver and the integrator did along frozen axes is undone exactly.
        const int f = b->settings.constraints;
        btTransform t = rigid.getWorldTransform();
        btVector3 origin = t.getOrigin();
        btVector3 v = rigid.getLinearVelocity();
        const int freeze[3] = {RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                               RigidbodyConstraints::FreezePositionZ};
        for (int i = 0; i < 3; ++i) {
            if (f & freeze[i]) {
                origin[i] = b->before.getOrigin()[i];
                v[i] = 0;
            }
        }
        t.setOrigin(origin);
        if ((f & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation) {
            t.setBasis(b->before.getBasis());
            rigid.setAngularVelocity(btVector3(0, 0, 0));
        }
        rigid.setWorldTransform(t);
        rigid.setInterpolationWorldTransform(t);
        rigid.setLinearVelocity(v);
        b->triggers.setWorldTransform(t);
        if (!Near(t, b->before)) {
            // The parts follow, posed when something reads them (WritePartPoses).
            b->movedTo = t;
            b->posesPending = true;
            MarkPartsMoved(*b);
            if (movedParts) {
                for (const Part& part : b->solid) movedParts->push_back(part.userData);
                for (const Part& part : b->trigger) movedParts->push_back(part.userData);
            }
        }
    }
}

// Contacts, by pair of colliders. A part is found from the child index Bullet keeps with
// each point.
void PhysicsWorld::Impl::CollectContacts(std::vector<Contact>& contacts) {
    auto colliderOf = [](const btCollisionObject* o, int index) -> const Collider* {
        const int role = o->getUserIndex();
        if (role == queryObject) return static_cast<const Collider*>(o->getUserPointer());
        const auto* b = static_cast<const Body*>(o->getUserPointer());
        const auto& parts = role == bodySolid ? b->solid : b->trigger;
        if (parts.empty()) return nullptr;
        const size_t i = index >= 0 && size_t(index) < parts.size() ? size_t(index) : 0;
        return parts[i].collider;
    };
    auto velocityOf = [](const btCollisionObject* o) {
        if (o->getUserIndex() == queryObject) return btVector3(0, 0, 0);
        return static_cast<const Body*>(o->getUserPointer())->velocityBefore;
    };
    std::unordered_map<std::uint64_t, size_t>& byPair = contactOfPair;
    byPair.clear();
    btDispatcher* pairs = world.getDispatcher();
    for (int m = 0; m < pairs->getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = pairs->getManifoldByIndexInternal(m);
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& p = manifold->getContactPoint(j);
            if (p.getDistance() > touchingDistance) continue;
            const Collider* c0 = colliderOf(o0, p.m_index0);
            const Collider* c1 = colliderOf(o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // Each pair once, the lower id first; the normal points from b towards a.
            const bool swap = c1->id < c0->id;
            const Collider* a = swap ? c1 : c0;
            const Collider* b = swap ? c0 : c1;
            const std::uint64_t key = (std::uint64_t(a->id) << 32) | b->id;
            auto [it, fresh] = byPair.try_emplace(key, contacts.size());
            if (fresh) {
                Contact contact;
                contact.a = a->id;
                contact.b = b->id;
                contact.userDataA = a->userData;
                contact.userDataB = b->userData;
                contact.bodyA = a->body;
                contact.bodyB = b->body;
                contact.trigger = a->trigger || b->trigger;
                const btVector3 va = velocityOf(swap ? o1 : o0), vb = velocityOf(swap ? o0 : o1);
                contact.relativeVelocity = FromBullet(va - vb);
                contacts.push_back(std::move(contact));
            }
            const btVector3 normalOnB = swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB;
            contacts[it->second].points.push_back(
                {FromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5)),
                 FromBullet(normalOnB), p.getDistance()});
        }
    }
    std::sort(contacts.begin(), contacts.end(), [](const Contact& x, const Contact& y) {
        return x.a != y.a ? x.a < y.a : x.b < y.b;
    });
}

// A contact began when its pair was not touching after the step before.
void PhysicsWorld::Impl::MarkBegun(std::vector<Contact>& contacts) {
    std::vector<std::pair<ColliderId, ColliderId>>& now = touchingNow;
    now.clear();
    for (Contact& contact : contacts) {
        now.emplace_back(contact.a, contact.b);
        contact.began = !std::binary_search(touching.begin(), touching.end(), now.back());
    }
    touching.swap(now);
}

void PhysicsWorld::Step(float seconds, std::vector<Contact>& contacts, std::vector<void*>* movedParts) {
    contacts.clear();
    if (movedParts) movedParts->clear();
    if (!(seconds > 0) || !Finite(seconds)) return;
    stepping = impl.get();
    const btScalar dt = seconds;
    impl->StartStep(dt);
    impl->Simulate(dt);
    impl->SettleBodies(movedParts);
    impl->CollectContacts(contacts);
    impl->MarkBegun(contacts);
    stepping = nullptr;
}
