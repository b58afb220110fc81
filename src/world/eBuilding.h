#pragma once
#include "platform/core/ToInt.h"
// The kinds of town buildings; a building record (Manifest) carries its kind as its type id.
#include <array>
#include <cstdint>

enum class eBuilding : int32_t {
    Warehouse = 0,
    Shipyard = 1,
    Lumbermill = 2,
    Farm = 3,
    Sailmaker = 4,
    Rummaker = 5,
    Tavern = 6,
    Shop = 7,
    Church = 8,
    Brothel = 9,
    Casino = 10,
    Forge = 11,
    Fort = 12,
    Lighthouse = 13,
    MerchantGuild = 14,
    ConstructionOffice = 15,
    num = 16,
};

// The kinds' names as content and scene objects spell them ("building_" + name); empty
// for num and anything outside the kinds.
inline const char* eBuildingName(eBuilding b) {
    static constexpr std::array<const char*, 16> names = {
        "Warehouse", "Shipyard", "Lumbermill", "Farm", "Sailmaker", "Rummaker", "Tavern", "Shop",
        "Church", "Brothel", "Casino", "Forge", "Fort", "Lighthouse", "MerchantGuild", "ConstructionOffice",
    };
    const auto i = ToInt(b);
    return i >= 0 && i < 16 ? names[static_cast<std::size_t>(i)] : "";
}
