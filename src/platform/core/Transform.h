#pragma once
// Places a game object: local position, rotation and scale relative to its parent, and
// the ordered list of its children. Every game object has exactly one, created with it.
// Conventions: left-handed, y up, forward = +z, right = +x; positive yaw turns forward
// towards right (clockwise seen from above). World values are computed from the chain
// of parents on demand and kept until something along the chain changes.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

enum class Space { World, Self };

class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Touch();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& r) { SetNormalizedLocalRotation(r.normalized()); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Touch();
    }
    Vector3 localEulerAngles() const;
    // Parts that swing set their angles every frame, mostly the same ones while at rest:
    // the rotation of the angles last set is kept and used again for the same angles.
    void SetLocalEulerAngles(const Vector3& e);

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& r);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    // The product of the scales up the chain (exact only without rotated, unevenly
    // scaled parents, as in any engine).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& r);

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return InverseWorldMatrix(); }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Rotation only.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    // Rotation and scale.
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up);

    // Change stamps, for systems that mirror world poses (physics, rendering): every change
    // of a local value or of the parent takes a new stamp from one process-wide counter.
    // worldStamp() is the newest stamp along the chain of parents, so it grows whenever the
    // world pose may have changed; changeCounter() is the newest stamp of all.
    static unsigned long long changeCounter() { return counter_; }
    unsigned long long worldStamp() const;
    // The roots of the trees in which a transform changed (a local value, or its parent:
    // then the trees it left and joined) since the last call, each at least once, for the
    // one system that follows poses tree by tree (physics). The entries are keys, never to
    // be dereferenced: a root may have been destroyed since it was listed (and another
    // transform made at its address). When too many trees changed to be listed, the list
    // comes back empty and the result is true: take every tree as changed.
    static bool TakeChangedRoots(std::vector<const Transform*>& roots);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Keeps the world pose by default; with worldPositionStays false the local values are
    // kept instead. Parenting under one's own descendant is refused. Changing parent
    // updates activity (and runs OnEnable / OnDisable) as activation does.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A direct child by name, or a path "a/b/c" below this transform; inactive included.
    Transform* Find(std::string_view nameOrPath) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    void Touch() {
        stamp_ = ++counter_;
        ListRoot();
    }
    // Lists the root of this transform's tree as changed.
    void ListRoot() const;
    // Keeps the Euler angles worked out of the rotation when the rotation stays the same.
    void SetNormalizedLocalRotation(const Quaternion& r);
    // The world rotation and matrix, each kept with the newest stamp along the chain of
    // parents it was worked out at, which `stamp` returns: a query walks up the chain
    // comparing stamps and works out again only the levels at and below a change. Since
    // every change takes a stamp newer than all before it (a new parent too, by the Touch
    // of the one that moved), an equal stamp means an unchanged chain.
    const Quaternion& WorldRotation(unsigned long long& stamp) const;
    const Matrix4x4& WorldMatrix(unsigned long long& stamp) const;
    const Matrix4x4& InverseWorldMatrix() const;

    static inline unsigned long long counter_ = 0;
    unsigned long long stamp_ = 0;
    // The changed roots, and the round of the list this transform was last listed in
    // (a round ends at each TakeChangedRoots, so no entry is ever looked at again).
    static inline std::vector<const Transform*> changedRoots_;
    static inline unsigned long long changedRound_ = 1;
    static inline bool changedOverflow_ = false;
    mutable unsigned long long listedRound_ = 0;
    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    // localRotation_ in Euler angles, kept from its last conversion until it changes.
    mutable Vector3 localEuler_ = Vector3::zero;
    mutable bool localEulerValid_ = false;
    // The angles last given to SetLocalEulerAngles and their normalized rotation.
    bool eulerSetValid_ = false;
    Vector3 eulerSet_ = Vector3::zero;
    Quaternion eulerSetRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    static constexpr unsigned long long notWorkedOut = ~0ull;
    mutable Quaternion worldRotation_ = Quaternion::identity;
    mutable unsigned long long worldRotationStamp_ = notWorkedOut;
    mutable unsigned long long worldMatrixStamp_ = notWorkedOut;
    mutable unsigned long long inverseMatrixStamp_ = notWorkedOut;
    mutable Matrix4x4 worldMatrix_;
    mutable Matrix4x4 inverseMatrix_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};
