// How a ship moves its rigid body: the velocity it writes each frame and reads back, and
// the constraints of a ship afloat (height and rotation frozen) and of a sinking one
// (rotation only, so that it can go down). Constraint writes are assignments.
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "ships/Ship.h"

void Ship::TakeBody() { rb = GetComponent<Rigidbody>(); }

float Ship::BodyForwardSpeed() const {
    Vector3 v = rb ? rb->velocity() : bodyVelocity_;
    return Vector3::Dot(v, transform()->forward());
}

void Ship::SetBodyVelocity(const Vector3& v) {
    if (rb) {
        rb->SetVelocity(v);
        return;
    }
    // A ship made without a body (only code makes one: templates must carry a body)
    // moves itself.
    bodyVelocity_ = v;
    transform()->SetPosition(transform()->position() + v * Time::deltaTime());
}

void Ship::SetBodyConstraints(bool afloat) {
    if (!rb) return;
    rb->SetConstraints(afloat ? RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation
                              : RigidbodyConstraints::FreezeRotation);
}
