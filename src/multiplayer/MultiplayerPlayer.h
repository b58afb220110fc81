#pragma once
// One player of a match session (the local one included) as the match object keeps it:
// its network number, name, clan, account, team, network party, the ships it brought, its
// ready and loading state, its random sequence and its result flags.
// Owned by MultiplayerGame::players.
#include <cstdint>
#include <string>
#include <vector>

#include "multiplayer/MultiplayerShipInfo.h"
#include "multiplayer/MultiplayerTeam.h"
#include "state/eParty.h"

class MultiplayerPlayer {
public:
    // The player's network number in the session.
    int32_t networkNum = -1;
    std::string name;
    // 0 = no clan.
    uint32_t clanId = 0;
    std::string clanTag;
    // The online account id; 0 = not logged in.
    uint32_t accountUID = 0;
    // The player's public address as the session sees it.
    std::string publicIP;
    // MultiplayerTeam: team A 0, team B 1.
    int32_t team = TeamA;
    // A team a client asked for and has not sent yet; -1 = none.
    int32_t requestChangeTeam = -1;
    // The player's network party (an eParty network player party).
    int32_t party = firstNetPlayerParty;
    // The ships chosen for the match; their localIndex indexes the player's ships
    // available for matches (Player::GetShipsManifestsAvailableForMultiplayer).
    std::vector<MultiplayerShipInfo> selectedShips;
    bool isReady = false;
    // The player's own random seed and sequence state.
    uint32_t initHoldRand = 0;
    uint32_t holdRand = 0;
    // The player's game is paused.
    bool isPaused = false;

    // The player's state in one round of the match: a rematch starts from a fresh one
    // (and the player's sequence from its seed).
    struct Round {
        // 0 nothing heard; 1 loaded the match scene and waits; 2 sees every player loaded.
        int32_t startingLevel = 0;
        // The newest position packet numbers received from this player (own and AI ships).
        int32_t lastPlayerPositionPacketNum = 0;
        int32_t lastAIPositionPacketNum = 0;
        // Result flags: all ships lost (the player only watches), then at most one of
        // defeat, victory and draw.
        bool lostShips = false;
        bool defeat = false;
        bool victory = false;
        bool draw = false;
        // The match id of the ship the player steers; -1 = none.
        int32_t controlledShipMultiplayerID = -1;
        bool requestingRevenge = false;
        bool readyStartRevenge = false;
        float startTimeOutsideAllowedArea = 0;
        float lastSendOutsideAllowedAreaTime = 0;
    };
    Round round;
};
