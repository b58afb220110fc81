#pragma once
// A tournament as the online service describes it: its type and id, name, dates, tier
// range, prizes, state and (when asked for) its leaderboard.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/LeaderboardScore.h"
#include "platform/text/DateTime.h"

struct TournamentInfo {
    int32_t type = 0;
    int32_t tournament_id = 0;
    std::string official_name;
    DateTime start_date = DateTime::Now();
    DateTime end_date = DateTime::Now();
    int32_t min_type = 0;
    int32_t max_type = 0;
    std::string prize_1, prize_2, prize_3;
    bool isactive = false;
    bool isfinished = false;
    std::optional<std::vector<LeaderboardScore>> leaderboard;
};
