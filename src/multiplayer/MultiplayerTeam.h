#pragma once
// The two sides of a player-against-player match; the match players keep it as an int32.
#include <cstdint>

enum MultiplayerTeam : int32_t {
    TeamA = 0,
    TeamB = 1,
};
