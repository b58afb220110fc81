#pragma once
// A message of the online service to the player: clan invitations, answers to the
// player's invitations, removals from a clan. The lobby acts on types 2, 3 and 4.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/DateTime.h"

struct PlayerMessage {
    int32_t id = 0;
    int32_t type = 0;
    uint32_t sender_id = 0;
    std::string sender_name;
    std::vector<std::string> parameters;
    std::string message;
    DateTime add_date = DateTime::Now();
};
