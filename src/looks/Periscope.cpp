/*
 * Update picks a target yaw relative to the ship and Step, which keeps no state, moves the local
 * yaw toward it. The component destroys itself when there is no Ship above it.
 */
#include "looks/Periscope.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Player.h"

REGISTER_COMPONENT(Periscope, Component)

float Periscope::Step(float current, float target, float dt) {
    const float diff = Ship::AngleDifference(current, target);
    const float step = angleSpeed * dt;
    // At dt 0.1 the step is 9 degrees; a smaller difference lands exactly on the target, which
    // prevents jitter around it.
    float yaw = std::abs(diff) <= step ? target : current - (diff > 0 ? step : -step);
    yaw = std::fmod(yaw, 360.0f);
    // fmod keeps the sign, so a yaw of -8 becomes 352 here.
    if (yaw < 0) yaw += 360;
    return yaw;
}

void Periscope::Start() {
    ship = GetComponentInParent<Ship>();
    if (!ship) Destroy(this);
}

void Periscope::Update() {
    if (!ship) return;
    float target = 0;
    // Subtracting the ship's heading turns the camera's world yaw into a local one: camera 30 and
    // ship 50 give -20, which Step wraps to 340 on arrival.
    if (ship.get() == ShipControl::GetShip() && !Player::IsInTown() && CameraMovement::t)
        target = CameraMovement::t->eulerAngles().y - ship->transform()->eulerAngles().y;
    Transform* t = transform();
    Vector3 e = t->localEulerAngles();
    e.y = Step(e.y, target, Time::deltaTime());
    t->SetLocalEulerAngles(e);
}
