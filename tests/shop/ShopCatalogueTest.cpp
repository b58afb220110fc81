// The shop's catalogue and its granting pipeline: the registration list and the gold
// prices derived from it, the shop list by what the player owns and where the player is,
// the configuration's hidden products and packs, the grants with their purchase log
// entries and the grants that refuse, and the gold of a rewarded video.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/GameConfig.h"
#include "frame/Platform.h"
#include "multiplayer/MultiplayerSession.h"
#include "platform/core/GameObject.h"
#include "platform/io/Crypto.h"
#include "shop/GameIAPShop.h"
#include "shop/GameIAPShop_Callbacks.h"
#include "shop/PurchaseLog.h"
#include "state/Captains.h"
#include "state/Special.h"
#include "state/eCaptain.h"
#include "support/FleetFixture.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"
#include "support/SmallShipCatalogue.h"

namespace {

using Shop = GameIAPShop_Callbacks;

class ShopCatalogueTest : public FleetFixture {
protected:
    void SetUp() override {
        FleetFixture::SetUp();
        PlayerWrite(Player::special) = std::make_shared<Special>();
        shop = GameObject::Create("Shop")->AddComponent<GameIAPShop_Callbacks>();
        // One unknown town on each of the five single premium maps.
        for (int map = 1; map <= 5; ++map) AddLocation(100 + map, true)->premiumMap = map;
    }
    static void Config(const std::string& text) {
        GameConfig::configValues = std::make_shared<GameConfig::ConfigList>(GameConfig::ReadConfigValues(text));
        GameConfig::isInitialized = true;
    }
    std::vector<std::string> ShopSkus() const {
        std::vector<IAPShopItem> list;
        shop->FillShopItems(list);
        std::vector<std::string> skus;
        for (const IAPShopItem& i : list) skus.push_back(i.sku.substr(0, 4) == "sku_" ? i.sku.substr(14) : i.sku);
        return skus;
    }
    static std::vector<std::string> DecodedLog() {
        std::vector<std::string> out;
        for (const std::string& e : Player::GetInAppPurchaseLog()) {
            std::string text;
            EXPECT_TRUE(Crypto::Base64Decode(e, text)) << e;
            out.push_back(text);
        }
        return out;
    }
    GameIAPShop_Callbacks* shop = nullptr;
};

TEST_F(ShopCatalogueTest, TheRegistrationListAndTheGoldPricesItGives) {
    std::vector<IAPShopItem> all;
    Shop::FillAllIAPShopItems(all);
    ASSERT_EQ(all.size(), 32u);
    EXPECT_EQ(all[0].sku, "sku_galeborn2_gold_1000");
    EXPECT_EQ(all[16].sku, "sku_galeborn2_ship_1081");
    EXPECT_EQ(all[16].price, "2.49$") << "the price before the slash";
    EXPECT_FALSE(all[9].consumable) << all[9].sku;
    EXPECT_EQ(all[31].sku, "sku_galeborn2_mapplus_pack");
    std::vector<int> ids;
    Shop::FillShipsIAPsIDs(ids);
    EXPECT_EQ(ids, (std::vector<int>{881, 1981, 1081, 1182, 1286, 2081, 2181, 2481, 1287, 2581, 2681}));

    // dollars x 1500 in floats, truncated, +90, cut to hundreds.
    const std::pair<const char*, int> prices[] = {
        {"sku_galeborn2_gold_1000", 1500},   {"SKU_GALEBORN2_SHIP_1081", 3800},
        {"sku_galeborn2_ship_1287", 7500},   // 4.99f x 1500 = 7484.9995
        {"sku_galeborn2_ship_2681", 6800},   // registered at 4.49$, although the shop shows 3.99$
        {"sku_galeborn2_advanced_pack", 13500}, {"sku_galeborn2_mapplus_pack", 10500},
        {"sku_galeborn2_gift_giver", 1500},  // not registered
    };
    for (const auto& [sku, gold] : prices) EXPECT_EQ(GameIAPShop::GetSkuInappsForGoldPrice(sku), gold) << sku;
}

TEST_F(ShopCatalogueTest, TheShopListFollowsWhatThePlayerOwnsAndWhereThePlayerIs) {
    // Map 5 is owned: four single maps remain, the all-maps product stands before them and
    // the map-plus pack after the advanced pack.
    Player::AddPremiumMap(5);
    EXPECT_EQ(ShopSkus(), (std::vector<std::string>{
                              "ship_1287", "ship_2681", "ship_2581", "ship_1286", "ship_2081", "ship_2181",
                              "ship_2481", "ship_881", "ship_1981", "ship_1081", "ship_1182", "captain_brasken",
                              "captain_tamsyl", "captain_ulvaric", "captain_orrick", "gold_1000", "gold_2500",
                              "gold_4000", "gold_20k", "premium_customization", "repair_kit_1", "repair_kit_2",
                              "remove_ads", "map_all", "map_florida", "map_yukatan", "map_puertorico",
                              "map_winwardislands", "starter_pack", "advanced_pack", "mapplus_pack"}));

    // Three single maps: neither the all-maps product nor the map-plus pack. A held
    // captain, removed ads and premium customisation leave the list too.
    Player::AddPremiumMap(4);
    Record(0)->captains = std::make_shared<Captains>();
    Player::manifest->back()->captains->AddCaptain(static_cast<int>(eCaptain::Tamsyl));
    Player::special->SetRemovedAds();
    Player::special->SetPremiumCustomization();
    std::vector<std::string> skus = ShopSkus();
    for (const char* gone : {"map_all", "mapplus_pack", "captain_tamsyl", "remove_ads", "premium_customization"})
        EXPECT_EQ(std::count(skus.begin(), skus.end(), gone), 0) << gone;
    EXPECT_EQ(std::count(skus.begin(), skus.end(), "map_florida"), 1);

    // Configuration: packs off, and one line hiding two products, one of them in capitals.
    Config("IAPDontUsePacks = 1\nHiddenIAP = sku_galeborn2_gold_20k SKU_GALEBORN2_REPAIR_KIT_1\n");
    skus = ShopSkus();
    for (const char* gone : {"starter_pack", "advanced_pack", "gold_20k", "repair_kit_1"})
        EXPECT_EQ(std::count(skus.begin(), skus.end(), gone), 0) << gone;

    // In the match lobby only the gold products, and nothing in a gold-priced build.
    GameObject::Create("Lobby")->AddComponent<MultiplayerSession>();
    ASSERT_TRUE(MultiplayerSession::instance);
    Config("");
    EXPECT_EQ(ShopSkus(), (std::vector<std::string>{"gold_1000", "gold_2500", "gold_4000", "gold_20k"}));
    Platform::inappsForGold = true;
    EXPECT_TRUE(ShopSkus().empty());
}

TEST_F(ShopCatalogueTest, GrantsAreLoggedWithTheirSourceAndRefusedGrantsAreNot) {
    const int gold = Player::GetGold();
    EXPECT_TRUE(shop->AddSkuFromOtherSource("SKU_GALEBORN2_GOLD_1000", PurchaseLog::prize));
    EXPECT_EQ(Player::GetGold(), gold + 1000);
    EXPECT_EQ(DecodedLog(), (std::vector<std::string>{"sku_galeborn2_gold_1000|GOOGLE|PRIZE|-1"}));
    EXPECT_EQ(Player::CountPurchasedInApps("sku_galeborn2_gold_1000"), 1);

    // Not in the shop list: found nowhere, nothing granted.
    EXPECT_FALSE(shop->AddSkuFromOtherSource(Shop::gift_giver, PurchaseLog::adminRestore));
    EXPECT_FALSE(Player::special->HasPremiumGiftGiver());
    // A captain with no active ship, and a map already held: refused, not logged.
    std::unique_ptr<IAPShopItem> captain = shop->FindIAPShopItemFromSku(Shop::captain_orrick);
    ASSERT_TRUE(captain);
    EXPECT_FALSE(Shop::OnPurchasedItem(*captain, PurchaseLog::buy, true));
    std::unique_ptr<IAPShopItem> florida = shop->FindIAPShopItemFromSku(Shop::map_florida);
    ASSERT_TRUE(florida);
    EXPECT_TRUE(Shop::OnPurchasedItem(*florida, PurchaseLog::buy, true));
    EXPECT_FALSE(Shop::OnPurchasedItem(*florida, PurchaseLog::buy, true)) << "the map is held now";
    // Bought for gold: granted, never logged.
    std::unique_ptr<IAPShopItem> kits = shop->FindIAPShopItemFromSku(Shop::repair_kit_1);
    ASSERT_TRUE(kits);
    const int before = Player::special->GetRepairKitCount();
    EXPECT_TRUE(Shop::OnPurchasedItem(*kits, PurchaseLog::goldPrice, true));
    EXPECT_EQ(Player::special->GetRepairKitCount(), before + 10);
    EXPECT_EQ(DecodedLog().size(), 2u) << "the prize and the map";
    EXPECT_EQ(DecodedLog()[1], "sku_galeborn2_map_florida|GOOGLE|BUY|-1");
}

TEST_F(ShopCatalogueTest, ShipsCarryTheirEntryAndAMissingTypeGrantsNothing) {
    AddShipType(ShipData::inst->gameObject(), 1286, static_cast<eShipType>(12), 300, 200, 120, 800, {8, 8, 2, 2}, {}, {})
        ->modelName = "ships/Ship_sloop";
    ShipData::inst->InitiateData();
    const size_t fleet = Player::manifest->size();
    std::unique_ptr<IAPShopItem> ship = shop->FindIAPShopItemFromSku("sku_galeborn2_ship_1286");
    ASSERT_TRUE(ship);
    EXPECT_TRUE(Shop::OnPurchasedItem(*ship, PurchaseLog::buy, true));
    ASSERT_EQ(Player::manifest->size(), fleet + 1);
    EXPECT_EQ(Player::manifest->back()->typeID, 1286);
    EXPECT_EQ(Player::manifest->back()->inAppPurchaseInfo, Player::GetInAppPurchaseLog().at(0));

    LogCapture log;
    std::unique_ptr<IAPShopItem> missing = shop->FindIAPShopItemFromSku("sku_galeborn2_ship_2681");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(Shop::OnPurchasedItem(*missing, PurchaseLog::buy, true));
    EXPECT_EQ(Player::manifest->size(), fleet + 1);
    EXPECT_EQ(std::count(log.errors.begin(), log.errors.end(), "IAP: Not found ship 2681 bought as sku_galeborn2_ship_2681"), 1);
    EXPECT_EQ(Player::GetInAppPurchaseLog().size(), 1u);
}

TEST_F(ShopCatalogueTest, AllMapsAddsWhatIsMissingAndTheStoreNameFollowsTheBuild) {
    for (int m = 1; m <= 5; ++m) Player::AddPremiumMap(m);
    EXPECT_TRUE(Shop::PurchaseMapID(7)) << "map 6 has no product of its own but comes with all maps";
    EXPECT_TRUE(Player::HasPremiumMap(6));
    EXPECT_FALSE(Shop::PurchaseMapID(7));

    const std::pair<bool*, const char*> builds[] = {
        {&Platform::amazon, "AMAZON"}, {&Platform::androidVexmart, "VEXMART"}, {&Platform::androidOrvin, "HUAWEI"}};
    EXPECT_EQ(PurchaseLog::StoreName(), "GOOGLE");
    for (const auto& [flag, name] : builds) {
        *flag = true;
        EXPECT_EQ(PurchaseLog::StoreName(), name);
        *flag = false;
    }
}

TEST_F(ShopCatalogueTest, TheVideoPaysTheLastLevelLineThePlayersGoldReaches) {
    Config("WatchRewardVideoAdGold = 100\n");
    EXPECT_EQ(GameIAPShop::GetWatchRewardVideoAdGold(), 100);
    Config("WatchRewardVideoAdGold = 100\nWatchRewardVideoAdGoldLvl = 0 150\nWatchRewardVideoAdGoldLvl = 5000 300\n"
           "WatchRewardVideoAdGoldLvl = 1000 200\nWatchRewardVideoAdGoldLvl = 10 20 30\n");
    PlayerWrite(Player::gold) = 6000;
    EXPECT_EQ(GameIAPShop::GetWatchRewardVideoAdGold(), 200);
    PlayerWrite(Player::gold) = 500;
    EXPECT_EQ(GameIAPShop::GetWatchRewardVideoAdGold(), 150);
}

}  // namespace
