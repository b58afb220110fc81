/*
 * Stores each object's pose relative to its parent and works out world values on demand. A change
 * goes through Touch, and a kept world value holds only while its stamp equals the newest stamp on
 * the path up to the root, so a change to a parent reaches its descendants without visiting them.
 * World setters convert their input to local values through the parent. Changed trees are also
 * listed by their root, for a caller that collects them with TakeChangedRoots.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"

REGISTER_COMPONENT(Transform, Component)

namespace {
// An axis with a zero divisor gives 0 instead of infinity or NaN: (2, 4, 6) by (2, 0, 3) is (1, 0,
// 2).
Vector3 Divide(const Vector3& a, const Vector3& b) {
    auto div = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

// Equal to the bit (so -0 differs from 0, and a NaN equals itself).
template <class T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
}  // namespace

// Copies the local pose only; parent, children and kept world values are not taken over.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

// With stamps 5 here, 9 on the parent and 3 on the root, the result is 9.
unsigned long long Transform::worldStamp() const {
    unsigned long long newest = stamp_;
    for (const Transform* t = parent_; t; t = t->parent_) newest = std::max(newest, t->stamp_);
    return newest;
}

void Transform::ListRoot() const {
    // Bounded, for a process that changes transforms but never takes the list.
    constexpr size_t maxListed = size_t(1) << 14;
    const Transform* root = this;
    while (root->parent_) root = root->parent_;
    // A root is listed once per round, however many transforms change below it.
    if (root->listedRound_ == changedRound_ || changedOverflow_) return;
    if (changedRoots_.size() >= maxListed) {
        // A partial list would mislead, so it is dropped and the flag stands for every root until
        // the next take.
        changedRoots_.clear();
        changedOverflow_ = true;
        return;
    }
    root->listedRound_ = changedRound_;
    changedRoots_.push_back(root);
}

// Returns true when the list overflowed: it is then empty, and the caller must treat every root as
// changed. Raising the round makes all the listed marks stale without touching the roots.
bool Transform::TakeChangedRoots(std::vector<const Transform*>& roots) {
    roots.clear();
    roots.swap(changedRoots_);
    ++changedRound_;
    const bool all = changedOverflow_;
    changedOverflow_ = false;
    return all;
}

// Expects a rotation that is already normalized. The same bits keep the worked-out Euler angles,
// but Touch is called either way.
void Transform::SetNormalizedLocalRotation(const Quaternion& r) {
    if (!SameBits(r, localRotation_)) {
        localRotation_ = r;
        localEulerValid_ = false;
    }
    Touch();
}

void Transform::SetLocalEulerAngles(const Vector3& e) {
    // Setting the same angles again reuses their quaternion. The pair stays right even if the
    // rotation was changed by other means in between, as it depends on the angles alone.
    if (!eulerSetValid_ || !SameBits(e, eulerSet_)) {
        eulerSet_ = e;
        eulerSetRotation_ = Quaternion::Euler(e).normalized();
        eulerSetValid_ = true;
    }
    SetNormalizedLocalRotation(eulerSetRotation_);
}

Vector3 Transform::localEulerAngles() const {
    if (!localEulerValid_) {
        localEuler_ = localRotation_.eulerAngles();
        localEulerValid_ = true;
    }
    return localEuler_;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::rotation() const {
    unsigned long long stamp = 0;
    return WorldRotation(stamp);
}

// The stamp comes back as the newest from the root down to here. With 3 on the root and 7 here it
// is 7; once the root moves to 9, the kept 7 no longer matches and the product is worked out
// again.
const Quaternion& Transform::WorldRotation(unsigned long long& stamp) const {
    if (!parent_) {
        stamp = stamp_;
        return localRotation_;
    }
    const Quaternion& above = parent_->WorldRotation(stamp);
    stamp = std::max(stamp, stamp_);
    if (worldRotationStamp_ != stamp) {
        worldRotation_ = above * localRotation_;
        worldRotationStamp_ = stamp;
    }
    return worldRotation_;
}

const Matrix4x4& Transform::WorldMatrix(unsigned long long& stamp) const {
    const Matrix4x4* above = nullptr;
    if (parent_) {
        above = &parent_->WorldMatrix(stamp);
        stamp = std::max(stamp, stamp_);
    } else {
        stamp = stamp_;
    }
    if (worldMatrixStamp_ != stamp) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        worldMatrix_ = above ? *above * local : local;
        worldMatrixStamp_ = stamp;
    }
    return worldMatrix_;
}

const Matrix4x4& Transform::InverseWorldMatrix() const {
    unsigned long long stamp = 0;
    const Matrix4x4& world = WorldMatrix(stamp);
    if (inverseMatrixStamp_ != stamp) {
        inverseMatrix_ = world.inverse();
        inverseMatrixStamp_ = stamp;
    }
    return inverseMatrix_;
}

void Transform::SetRotation(const Quaternion& r) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * r : r).normalized();
    localEulerValid_ = false;
    Touch();
}

// A product per axis, which does not show the skew that rotated, unevenly scaled parents cause.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    SetPosition(p);
    SetRotation(r);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    unsigned long long stamp = 0;
    return WorldMatrix(stamp);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    unsigned long long stamp = 0;
    return WorldMatrix(stamp).MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return InverseWorldMatrix().MultiplyPoint3x4(p);
}

// Uses rotation only, so scale does not change the length, unlike InverseTransformVector.
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    unsigned long long stamp = 0;
    return WorldMatrix(stamp).MultiplyVector(v);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return InverseWorldMatrix().MultiplyVector(v);
}

void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::World) SetPosition(position() + delta);
    else SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the point: around (1, 0, 0), an object at (3, 0, 0) turned 180 degrees
    // about y has its offset (2, 0, 0) become (-2, 0, 0) and lands at (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

// ---------------------------------------------------------------------------------------
// Hierarchy.

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make every walk up to the root endless.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("SetParent: '" + gameObject()->name() + "' cannot be a child of its own descendant");
        return;
    }
    if (worldPositionStays) {
        // The new locals come from the new parent's world pose, which does not depend on us.
        Vector3 p = position();
        // All three world values are read before the first local one is overwritten, since each is
        // derived from the locals.
        Quaternion r = rotation();
        Vector3 s = lossyScale();
        localPosition_ = parent ? parent->InverseTransformPoint(p) : p;
        localRotation_ = (parent ? Quaternion::Inverse(parent->rotation()) * r : r).normalized();
        localEulerValid_ = false;
        localScale_ = parent ? Divide(s, parent->lossyScale()) : s;
    }
    Touch();  // lists the tree it leaves
    Engine::Get().Reparent(gameObject(), parent ? parent->gameObject() : nullptr);
    // Lists the tree it joins, with a stamp newer than any world value worked out on the
    // way (kept values below are then worked out again).
    Touch();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child out of bounds");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

// Goes down one name per step: "Body/Arm" looks for Body among the children, then Arm below it.
// The first child with a matching name is taken, and there is no going back to a later namesake.
// An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        at = next;
    }
    return const_cast<Transform*>(at);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& kids = parent_->children_;
        return static_cast<int>(std::find(kids.begin(), kids.end(), this) - kids.begin());
    }
    Scene* scene = gameObject()->scene();
    if (!scene) return 0;
    auto& roots = scene->rootObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
}

namespace {
template <class T> void MoveTo(std::vector<T>& list, T item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the removal, so the index is the final place: moving A to 1 in A, B, C gives
    // B, A, C.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        MoveTo(parent_->children_, this, index);
    } else if (Scene* scene = gameObject()->scene()) {
        MoveTo(scene->roots_, gameObject(), index);
    }
}

// Any index past the end is clamped to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Children keep their world pose. The loop relies on SetParent taking each child out of the list.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}
