#pragma once
// The shop window's price rules that other screens share: the gold price of a product in
// the builds that sell for gold, and the gold one rewarded video pays. The window itself
// (rows, description box, buying) comes with the shop screen.
#include <cstdint>
#include <string_view>

class GameIAPShop {
public:
    // The gold price of a product in gold-priced builds: its registered dollar price times
    // the gold ratio, rounded to hundreds as the store's price points are.
    static int GetSkuInappsForGoldPrice(std::string_view sku);
    // "WatchRewardVideoAdGold", replaced by the last "WatchRewardVideoAdGoldLvl" line
    // ("minGold gold") whose minimum the player's gold reaches.
    static int GetWatchRewardVideoAdGold();

    // The free products of the player's choice still to be taken (for the process, not
    // saved); the account's inbox and a promotion code add one each.
    static inline int32_t addNextFreeBonusItemsCnt = 0;
    static void AddFreeBonusItemFromOtherSource();
};
