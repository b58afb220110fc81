#include "world/BData.h"

#include <array>

#include "frame/Trl.h"

namespace {
constexpr std::array<const char*, 16> kindNames = {
    "Warehouse", "Shipyard", "Lumbermill", "Farm", "Sailmaker", "Rummaker", "Tavern", "Shop",
    "Church", "Brothel", "Casino", "Forge", "Fort", "Lighthouse", "MerchantGuild", "ConstructionOffice",
};
}  // namespace

std::string BData::GetName(int type) {
    if (type < 0 || type >= static_cast<int>(kindNames.size())) return {};
    return Trl::Get(std::string("t") + kindNames[static_cast<std::size_t>(type)]);
}

bool BData::IsCargoProducedInBuilding(int cargo) {
    return cargo == 0 || cargo == 1 || cargo == 2 || cargo == 5 || cargo == 6 || cargo == 9;
}
