#pragma once
// A rigid body: its object (with the colliders on it and on its children that have no
// body of their own) moves under gravity, its velocity and its contacts at each physics
// step, and the step writes the pose back into the object's transform. Game code writes
// the velocity and reads it back; a position written into the transform between steps
// is a jump (no contact impulse comes of it). Content sets "mass", "drag",
// "angularDrag", "useGravity", "isKinematic" and "constraints". Owned by its game object.
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidbodyConstraints.h"

template <class T> class TypeBuilder;

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    // A copy has the settings and velocity of the original, not its body in the world.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // Positive; other values are refused (logged).
    float mass() const { return mass_; }
    void SetMass(float mass);
    // Each physics step divides the speed by 1 + drag × step (the turn rate by
    // 1 + angularDrag × step). Negative values are refused (logged).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    // A kinematic body follows its transform and is moved by nothing else.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    // RigidbodyConstraints bits. An assignment: the new set replaces the old one, so
    // setting FreezeRotation alone frees the position axes frozen before.
    int constraints() const { return constraints_; }
    void SetConstraints(int constraints);

    // In units per second, world axes; zero along frozen axes after a step.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    // In radians per second about world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    // The object's world position; setting it is a jump, as writing the transform is.
    Vector3 position() const;
    void SetPosition(const Vector3& position);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<Rigidbody>& type);

private:
    friend class Collider;
    friend class Physics;
    PhysicsWorld::BodySettings Settings() const;
    // A finite value above 0 (positive) or at least 0; anything else is logged.
    bool Accept(float value, bool positive, const char* what) const;
    // Pushes settings that content wrote into the fields, and the transform's pose when it
    // is not the one the world was last given or gave (a jump); before each step.
    void SyncToWorld();
    // The step's pose into the transform.
    void SyncFromWorld();
    void Release();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = RigidbodyConstraints::None;
    // Kept while the body is out of the world, and given to it when it enters.
    Vector3 velocity_;
    Vector3 angularVelocity_;

    BodyId id_ = 0;
    PhysicsWorld::BodySettings pushed_;
    Vector3 pushedPosition_;
    Quaternion pushedRotation_;
    int registryIndex_ = -1;
};
