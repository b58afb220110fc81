/*
 * Picks the target afresh on each call, the town before the ship; callers must handle null.
 */
#include "looks/SeaTarget.h"

#include "platform/core/Transform.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"

const Transform* SeaTarget::Get() {
    if (CameraMovement::town) return CameraMovement::town.get();
    if (Ship* ship = ShipControl::GetShip()) return ship->transform();
    return nullptr;
}
