/*
 * Enabling this component at anchor unanchors the player, clears the camera's town and then tells
 * the side quests; when not anchored it does nothing.
 */
#include "screens/port/ShipInterface.h"

#include "platform/core/TypeBuilder.h"
#include "ships/CameraMovement.h"
#include "state/Player.h"
#include "quests/SideQuestsManager.h"

void ShipInterface::Describe(TypeBuilder<ShipInterface>&) {}
REGISTER_COMPONENT(ShipInterface, Component)

void ShipInterface::OnEnable() {
    if (!Player::anchored) return;
    Player::UnAnchor();
    CameraMovement::town = nullptr;
    SideQuestsManager::OnUnanchored();
}
