#pragma once
// The default buildings of one town (BData::GetTownParams): a value, owned by the caller.
#include <vector>

#include "world/eBuilding.h"

// In the order of BData::buildingsCreatedInTowns.
struct TownParams {
    struct PairBuildingIDLevel {
        eBuilding typeID = eBuilding::num;
        int level = 0;
        bool operator==(const PairBuildingIDLevel&) const = default;
    };
    std::vector<PairBuildingIDLevel> defaultBuildings;
};
