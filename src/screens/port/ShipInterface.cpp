#include "screens/port/ShipInterface.h"

#include "platform/core/TypeBuilder.h"
#include "ships/CameraMovement.h"
#include "state/Player.h"

void ShipInterface::Describe(TypeBuilder<ShipInterface>&) {}
REGISTER_COMPONENT(ShipInterface, Component)

void ShipInterface::OnEnable() {
    if (!Player::anchored) return;
    Player::UnAnchor();
    CameraMovement::town = nullptr;
    // The side quests' OnUnanchoredYielded routine comes with the side-quest mission
    // tracking.
}
