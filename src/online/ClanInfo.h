#pragma once
// A clan as the online service describes it: id, tag, name, its public address and its
// address for members (shown to the player before any is opened), and its owner.
#include <cstdint>
#include <string>

struct ClanInfo {
    uint32_t clan_id = 0;
    std::string tag;
    std::string name;
    std::string public_www;
    std::string private_www;
    uint32_t owner_id = 0;
};
