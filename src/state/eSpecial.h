#pragma once
// The indexes of the eight bought-feature counters of Special: the repair-kit count,
// then seven features held while their counter is above 0. Stored in saves and in the
// customisation packs' type.
#include <cstdint>

enum class eSpecial : int32_t {
    repairKit = 0,
    premiumHouses = 1,
    removedAds = 2,
    premiumCustomization = 3,
    premiumGiftGiver = 4,
    premiumClanLeader = 5,
    customizationFree = 6,
    sailSymbolsSpecialPromotion1 = 7,
    num = 8,
};
