#pragma once
// One row of a score leaderboard of the online service: a player (or, on a clan board, a
// clan) with its position, games and points. Filled by the multiplayer web services.
#include <cstdint>
#include <string>

struct LeaderboardScore {
    uint32_t account_id = 0;  // on a clan row the clan id
    std::string playerName;   // on a clan row the clan's name or tag
    int32_t position = 0;     // 0: no position
    int32_t gamesCnt = 0;
    int32_t points = 0;
};
