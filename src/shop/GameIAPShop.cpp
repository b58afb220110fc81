#include "shop/GameIAPShop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frame/GameConfig.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "shop/GameIAPShop_Callbacks.h"
#include "state/Player.h"

namespace {
constexpr int roundUpFrom = 90;  // added before cutting to hundreds
constexpr int priceStep = 100;
}  // namespace

int GameIAPShop::GetSkuInappsForGoldPrice(std::string_view sku) {
    std::vector<IAPShopItem> registered;
    GameIAPShop_Callbacks::FillAllIAPShopItems(registered);
    const auto item = std::find_if(registered.begin(), registered.end(),
                                   [&](const IAPShopItem& i) { return StringUtil::EqualsIgnoreCase(i.sku, sku); });
    if (item == registered.end()) return GameIAPShop_Callbacks::inappForGoldRatio;
    std::string digits = item->price;
    digits.erase(std::remove(digits.begin(), digits.end(), '$'), digits.end());
    float dollars = 0;
    if (!Invariant::TryParseFloatAny(digits, dollars)) dollars = 1;
    // In 32-bit floats, as the prices have always been computed: 4.99 gives 7484.9995.
    const float x = dollars * static_cast<float>(GameIAPShop_Callbacks::inappForGoldRatio);
    const int32_t g = static_cast<int32_t>(x);
    return (g + roundUpFrom) / priceStep * priceStep;
}

int GameIAPShop::GetWatchRewardVideoAdGold() {
    int gold = GameConfig::GetConfigValueAsInt("WatchRewardVideoAdGold");
    for (const std::string& line : GameConfig::GetConfigValues("WatchRewardVideoAdGoldLvl")) {
        const std::vector<std::string> words = StringUtil::Split(line, ' ');
        int32_t minGold = 0, value = 0;
        if (words.size() == 2 && Invariant::TryParseInt(words[0], minGold) && Invariant::TryParseInt(words[1], value) &&
            Player::GetGold() >= minGold)
            gold = value;
    }
    return gold;
}

void GameIAPShop::RewardVideoAdFinishedCallback(bool completed, eVideoRewardType, int, int) {
    if (!completed) return;
    Player::AddGold(GetWatchRewardVideoAdGold());
    Player::SaveAfterReward();
}
