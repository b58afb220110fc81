#pragma once
// Test helper for game processes that meet through quick play on the local network: the
// match settings of a LAN-only quick play with the player's first ship.
#include <memory>
#include <string>

#include "multiplayer/MultiplayerGameConfig.h"
#include "multiplayer/MultiplayerShipInfo.h"
#include "state/Manifest.h"
#include "state/Player.h"

// False when the player has no ship for a match.
inline bool LanQuickPlayConfig(const std::string& name, int playersCount, MultiplayerGameConfig& config) {
    const auto ships = Player::GetShipsManifestsAvailableForMultiplayer();
    if (ships.empty()) return false;
    config.localPlayerName = name;
    config.playersCount = playersCount;
    config.onlyLANSession = true;
    config.localPlayerShip = std::make_shared<MultiplayerShipInfo>();
    config.localPlayerShip->id = ships[0]->typeID;
    config.localPlayerShip->localIndex = 0;
    config.localPlayerShip->uid = ships[0]->uid;
    config.localPlayerShip->save = ships[0]->GetSaveString();
    return true;
}
