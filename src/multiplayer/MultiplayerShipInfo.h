#pragma once
// One ship a player brings into a match: its type, its index among the player's ships
// available for matches, the uid and the record line of its ship record. Held by the
// match configuration and by each match player's list of selected ships.
#include <cstdint>
#include <string>

class MultiplayerShipInfo {
public:
    // The ship type id.
    int32_t id = 0;
    // The index into the player's ships available for matches.
    int32_t localIndex = -1;
    // The ship record's unique id; -1 = none chosen.
    int32_t uid = -1;
    // The ship record's line, so that every peer can build the same ship.
    std::string save;
};
