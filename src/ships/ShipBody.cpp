// How a ship moves its body: the velocity it writes each frame and reads back, and the
// constraints of a ship afloat and of a sinking one.
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "ships/Ship.h"

void Ship::TakeBody() {}

float Ship::BodyForwardSpeed() const { return Vector3::Dot(bodyVelocity_, transform()->forward()); }

void Ship::SetBodyVelocity(const Vector3& v) {
    bodyVelocity_ = v;
    transform()->SetPosition(transform()->position() + v * Time::deltaTime());
}

void Ship::SetBodyConstraints(bool /*afloat*/) {}
