/*
 * Copies the active ship's world heading into the needle's local z angle each frame; without a
 * ship the needle stays as it was.
 */
#include "ui/game/Compass.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"

REGISTER_COMPONENT(Compass, Component)

void Compass::TurnTo(Transform& needle, const Transform& target) {
    Vector3 e = needle.localEulerAngles();
    e.z = target.eulerAngles().y;
    needle.SetLocalEulerAngles(e);
}

void Compass::Update() {
    if (Ship* ship = ShipControl::GetShip()) TurnTo(*transform(), *ship->transform());
}
