/*
 * Copies match settings with a ship info of its own, cloned before the assignment shares the
 * source's pointer.
 */
#include "multiplayer/MultiplayerGameConfig.h"

void MultiplayerGameConfig::Copy(const MultiplayerGameConfig& config) {
    std::shared_ptr<MultiplayerShipInfo> ship;
    if (config.localPlayerShip) {
        ship = std::make_shared<MultiplayerShipInfo>();
        ship->Copy(*config.localPlayerShip);
    }
    *this = config;
    localPlayerShip = std::move(ship);
}
