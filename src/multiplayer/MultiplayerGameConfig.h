#pragma once
// The settings of one match as chosen in the lobby: the local player's ship, name and
// clan, the map, hour, player count, game type, session kind, time limit and options.
// The match object keeps its own copy (MultiplayerGame::gameConfig).
#include <cstdint>
#include <memory>
#include <string>

#include "multiplayer/MultiplayerShipInfo.h"
#include "multiplayer/eMultiGameType.h"

class MultiplayerGameConfig {
public:
    // Every field of config; the local ship becomes a ship info of its own (none when config
    // has none).
    void Copy(const MultiplayerGameConfig& config);

    // The ship the local player brings, or none.
    std::shared_ptr<MultiplayerShipInfo> localPlayerShip;
    std::string localPlayerName;
    uint32_t localPlayerClanId = 0;
    std::string localPlayerClanTag;
    // The match map number.
    int32_t map = 0;
    // The hour of the day of the match.
    int32_t hour = 12;
    bool allowStorm = false;
    int32_t playersCount = 0;
    eMultiGameType gameType = eMultiGameType::eMultiGameTypePvP;
    // A session on the local network only.
    bool onlyLANSession = false;
    bool reservedGame = false;
    // Minutes; 0 = no limit.
    int32_t timeLimit = 0;
    // The two teams are two clans.
    bool clansOnlyGame = false;
    bool useMortars = false;
};
