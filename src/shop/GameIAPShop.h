#pragma once
// The shop window's price rules that other screens share: the gold price of a product in
// the builds that sell for gold, and the gold one rewarded video pays. The window itself
// (rows, description box, buying) comes with the shop screen.
#include <string_view>

#include "shop/eVideoRewardType.h"

class GameIAPShop {
public:
    // The gold price of a product in gold-priced builds: its registered dollar price times
    // the gold ratio, rounded to hundreds as the store's price points are.
    static int GetSkuInappsForGoldPrice(std::string_view sku);
    // "WatchRewardVideoAdGold", replaced by the last "WatchRewardVideoAdGoldLvl" line
    // ("minGold gold") whose minimum the player's gold reaches.
    static int GetWatchRewardVideoAdGold();
    // The end of a rewarded video offered for gold: a completed one pays the video's gold
    // and saves; an unfinished one pays nothing.
    static void RewardVideoAdFinishedCallback(bool completed, eVideoRewardType type, int param1, int param2);
};
