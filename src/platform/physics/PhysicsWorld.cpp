#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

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
// Queries. Bullet keeps the colliders in its broadphase tree (a dynamic AABB tree), which
// finds the candidates of a ray or a sphere; the exact test against each candidate's box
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

bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::layerCount; }
bool OnMask(int layer, int mask) {
    return ValidLayer(layer) && ((static_cast<unsigned>(mask) >> layer) & 1u);
}

std::string IdText(ColliderId id) { return std::to_string(id); }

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

}  // namespace

struct PhysicsWorld::Impl {
    enum class Kind { Box, Sphere };

    struct Collider {
        ColliderId id = 0;
        Kind kind = Kind::Box;
        int layer = 0;
        void* userData = nullptr;
        bool enabled = true;
        bool trigger = false;
        // As given: the local shape and the owner's world pose.
        Vector3 center;
        Vector3 size;
        float radius = 0;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::one;
        // In world units: the box's half extents or the sphere's radius. The shape's
        // centre and orientation are the object's world transform.
        btVector3 halfExtents{0, 0, 0};
        btScalar worldRadius = 0;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;
    };

    // Where a collider lies in the world for a given local shape and pose.
    struct Placement {
        btTransform transform;
        btVector3 halfExtents{0, 0, 0};
        btScalar radius = 0;
    };

    Impl() {
        // Every pose change pushes its new bounds into the broadphase at once (see Place),
        // so a later simulation step need not recompute the bounds of resting colliders.
        world.setForceUpdateAllAabbs(false);
        // Pairs of overlapping bounds matter only to a simulation step, which finds them
        // itself; finding them on every insertion and move as well would cost a tree walk
        // each time (measured: 40% of the cost of a pose change).
        broadphase.m_deferedcollide = true;
    }

    ~Impl() {
        for (auto& [id, collider] : colliders) {
            if (collider->enabled) world.removeCollisionObject(collider->object.get());
        }
    }

    Collider* Find(ColliderId id, const char* what) const {
        auto it = colliders.find(id);
        if (it != colliders.end()) return it->second.get();
        Log::Error(std::string("PhysicsWorld.") + what + ": no collider " + IdText(id));
        return nullptr;
    }

    static std::optional<Placement> Compute(Kind kind, const Vector3& center,
                                            const Vector3& size, float radius,
                                            const Vector3& position, const Quaternion& rotation,
                                            const Vector3& scale) {
        btQuaternion q(rotation.x, rotation.y, rotation.z, rotation.w);
        const btScalar length = q.length();
        if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
        q /= length;
        const btVector3 s = ToBullet(scale);
        Placement p;
        p.transform.setRotation(q);
        p.transform.setOrigin(ToBullet(position) + quatRotate(q, ToBullet(center) * s));
        if (kind == Kind::Box) {
            p.halfExtents = (ToBullet(size) * s).absolute() * btScalar(0.5);
        } else {
            const btVector3 a = s.absolute();
            p.radius = std::fabs(radius) * std::max({a.x(), a.y(), a.z()});
        }
        if (!Finite(p.transform.getOrigin()) || !Finite(p.halfExtents) || !Finite(p.radius)) {
            return std::nullopt;
        }
        return p;
    }

    // Puts the collider where the placement says and, when it is in the world, tells the
    // broadphase.
    void Place(Collider& c, const Placement& p) {
        btBroadphaseProxy* handle = c.object->getBroadphaseHandle();
        if (c.kind == Kind::Box) {
            if (!c.shape || p.halfExtents != c.halfExtents) {
                auto shape = std::make_unique<btBoxShape>(p.halfExtents);
                c.object->setCollisionShape(shape.get());
                // Pairs cached for the old shape must not outlive it.
                if (handle) {
                    world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
                        handle, world.getDispatcher());
                }
                c.shape = std::move(shape);
            }
            c.halfExtents = p.halfExtents;
        } else {
            if (!c.shape) {
                c.shape = std::make_unique<btSphereShape>(p.radius);
                c.object->setCollisionShape(c.shape.get());
            } else {
                static_cast<btSphereShape*>(c.shape.get())->setUnscaledRadius(p.radius);
            }
            c.worldRadius = p.radius;
        }
        c.object->setWorldTransform(p.transform);
        if (handle) world.updateSingleAabb(c.object.get());
    }

    void Insert(Collider& c) {
        // Colliders without a body are static: they never collide among themselves.
        world.addCollisionObject(c.object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        // Insertion takes the bare bounds; the update adds the margin every later pose
        // change adds too, so rays that graze a face find it as candidate.
        world.updateSingleAabb(c.object.get());
    }

    ColliderId Add(Kind kind, const Vector3& center, const Vector3& size, float radius,
                   int layer, void* userData) {
        const char* what = kind == Kind::Box ? "AddBox" : "AddSphere";
        if (!ValidLayer(layer)) {
            Log::Error(std::string("PhysicsWorld.") + what + ": layer " + std::to_string(layer) +
                       " is outside 0..31");
            return 0;
        }
        const auto placement =
            Finite(center) && Finite(size) && Finite(radius)
                ? Compute(kind, center, size, radius, Vector3::zero, Quaternion::identity,
                          Vector3::one)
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
        c->object = std::make_unique<btCollisionObject>();
        c->object->setUserPointer(c.get());
        Place(*c, *placement);
        Insert(*c);
        const ColliderId id = c->id;
        colliders.emplace(id, std::move(c));
        return id;
    }

    // Tests one candidate against the ray: the distance along it to where it enters the
    // collider and the outward normal there, or nothing.
    static bool Intersect(const Collider& c, const Ray& ray, btScalar& distance,
                          btVector3& normal) {
        const btTransform& t = c.object->getWorldTransform();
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
            const auto* c = static_cast<const Collider*>(object->getUserPointer());
            if (!OnMask(impl.LayerOf(*c), layerMask) || (c->trigger && !hitTriggers)) return true;
            btScalar distance = 0;
            btVector3 point, normal;
            if (radius > 0) {
                if (!Sweep(*c, ray, radius, distance, point, normal)) return true;
            } else {
                if (!Intersect(*c, ray, distance, normal)) return true;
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
            return true;
        }

    private:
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
        RayCallback callback(*this, ray, radius, layerMask, hitTriggers, nearestOnly, hits);
        // The broadphase walks the tree with the direction and maxDistance kept in the
        // callback; the end point is only informative, so keep it finite. A sweep grows
        // every node's bounds by the radius.
        const btScalar reach = std::min(ray.maxDistance, btScalar(BT_LARGE_FLOAT));
        const btVector3 grow(radius, radius, radius);
        broadphase.rayTest(ray.origin, ray.origin + ray.direction * reach, callback, -grow, grow);
    }

    // Collects the candidates whose broadphase bounds overlap a box.
    class AabbCallback : public btBroadphaseAabbCallback {
    public:
        explicit AabbCallback(std::vector<const Collider*>& found) : found(found) {}
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            found.push_back(static_cast<const Collider*>(object->getUserPointer()));
            return true;
        }

    private:
        std::vector<const Collider*>& found;
    };

    static bool Touches(const Collider& c, const btVector3& center, btScalar radius) {
        const btTransform& t = c.object->getWorldTransform();
        if (c.kind == Kind::Sphere) {
            const btScalar reach = radius + c.worldRadius;
            return (center - t.getOrigin()).length2() <= reach * reach;
        }
        // The nearest point of the box to the centre, in the box's frame.
        const btVector3 local = t.invXform(center);
        btVector3 nearest = local;
        for (int i = 0; i < 3; ++i) {
            nearest[i] = std::clamp(local[i], -c.halfExtents[i], c.halfExtents[i]);
        }
        return (local - nearest).length2() <= radius * radius;
    }

    int LayerOf(const Collider& c) const { return layerReader ? layerReader(c.userData) : c.layer; }

    LayerReader layerReader = nullptr;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // A dynamics world, so that rigid bodies and contacts can join the same world later.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::unordered_map<ColliderId, std::unique_ptr<Collider>> colliders;
    ColliderId lastId = 0;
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

bool PhysicsWorld::Remove(ColliderId id) {
    Impl::Collider* c = impl->Find(id, "Remove");
    if (!c) return false;
    if (c->enabled) impl->world.removeCollisionObject(c->object.get());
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
                                                  position, rotation, lossyScale)
                                  : std::nullopt;
    if (!placement) {
        Log::Error("PhysicsWorld.SetPose: collider " + IdText(id) +
                   ": the pose is not finite or the rotation is zero");
        return false;
    }
    c->position = position;
    c->rotation = rotation;
    c->scale = lossyScale;
    impl->Place(*c, *placement);
    return true;
}

bool PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    Impl::Collider* c = impl->Find(id, "SetEnabled");
    if (!c) return false;
    if (c->enabled == enabled) return true;
    c->enabled = enabled;
    if (enabled) {
        impl->Insert(*c);
    } else {
        impl->world.removeCollisionObject(c->object.get());
    }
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
    if (c->kind != Impl::Kind::Box) {
        Log::Error("PhysicsWorld.SetBox: collider " + IdText(id) + " is a sphere");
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
    if (c->kind != Impl::Kind::Sphere) {
        Log::Error("PhysicsWorld.SetSphere: collider " + IdText(id) + " is a box");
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
    Impl::AabbCallback callback(candidates);
    impl->broadphase.aabbTest(c - reach, c + reach, callback);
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
    const btTransform& t = c->object->getWorldTransform();
    btVector3 extents(c->worldRadius, c->worldRadius, c->worldRadius);
    if (c->kind == Impl::Kind::Box) {
        // Each world axis gathers the turned half extents along it.
        const btMatrix3x3& basis = t.getBasis();
        for (int i = 0; i < 3; ++i) extents[i] = basis[i].absolute().dot(c->halfExtents);
    }
    bounds.center = FromBullet(t.getOrigin());
    bounds.extents = FromBullet(extents);
    return true;
}
