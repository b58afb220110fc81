/*
 * Update eases a stored speed and adds it to the local z angle, so the spin lags behind the ship.
 */
#include "looks/Propeller.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "ships/Ship.h"

REGISTER_COMPONENT(Propeller, Component)

float Propeller::Ease(float current, float shipSpeed, float dt) {
    float target = shipSpeed < speedMin ? 0 : std::min(shipSpeed, speedMax);
    // The clamp below keeps a long frame from overshooting. At dt 0.1, slowing from 10 to 0 gives
    // 8, while speeding up from 0 to 10 gives 1.
    const float rate = target < current ? 2 * dt : dt;
    return current + std::clamp(rate, 0.0f, 1.0f) * (target - current);
}

void Propeller::Start() {
    ship = GetComponentInParent<Ship>();
    if (!ship) Destroy(this);
}

void Propeller::Update() {
    if (!ship) return;
    const float dt = Time::deltaTime();
    currSpeed = Ease(currSpeed, ship->currentSpeed, dt);
    Transform* t = transform();
    Vector3 e = t->localEulerAngles();
    e.z += dt * currSpeed * speedRotateMul;
    // One subtraction is enough up to 0.36 s a frame, at 1000 degrees a second.
    if (e.z > 360) e.z -= 360;
    t->SetLocalEulerAngles(e);
}
