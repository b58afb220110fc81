#pragma once
// One player of a match session (the local one included) as the match object keeps it:
// its network number, team, network party, the ships it brought and its result flags.
// Owned by MultiplayerGame::players.
#include <cstdint>
#include <vector>

#include "multiplayer/MultiplayerShipInfo.h"
#include "state/eParty.h"

class MultiplayerPlayer {
public:
    // The player's network number in the session.
    int32_t networkNum = -1;
    // Team A 0, team B 1.
    int32_t team = 0;
    // The player's network party (an eParty network player party).
    int32_t party = firstNetPlayerParty;
    // The ships chosen for the match; their localIndex indexes the player's ships
    // available for matches (Player::GetShipsManifestsAvailableForMultiplayer).
    std::vector<MultiplayerShipInfo> selectedShips;
    // Result flags: all ships lost (the player only watches), then at most one of
    // defeat, victory and draw.
    bool lostShips = false;
    bool defeat = false;
    bool victory = false;
    bool draw = false;
    // The player's game is paused.
    bool isPaused = false;
};
