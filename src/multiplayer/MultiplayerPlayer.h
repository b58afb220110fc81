#pragma once
// One player of a match session (the local one included) as the match object keeps it:
// its network number, team and network party. Owned by MultiplayerGame::players.
#include <cstdint>

class MultiplayerPlayer {
public:
    // The player's network number in the session.
    int32_t networkNum = -1;
    // Team A 0, team B 1.
    int32_t team = 0;
    // The player's network party (an eParty network player party).
    int32_t party = 17;
};
