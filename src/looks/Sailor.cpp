#include "looks/Sailor.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "ships/Ship.h"

REGISTER_COMPONENT(Sailor, Component)

void Sailor::Start() {
    ship = GetComponentInParent<Ship>();
    if (!ship) Destroy(this);
}
