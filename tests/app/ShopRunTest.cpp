// The shop through the executable, opened from the sea HUD. With the developer's test
// store and test ad network (dev_mode file): an order approved while the game was not
// running is granted at the start, a money product bought from its row goes pending, is
// granted and saved and then confirmed, a restore returns an earlier purchase, and a
// rewarded video pays once. Without them (the desktop's own store and ad network) the
// money products show as unavailable and the game runs without ads. Many orders pending at a
// start are granted once each, saved once the fleet is at sea and then confirmed.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "CampaignRun.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* items = "MUI_Camera/HUD/IAPShop/Screen/List/Rows/Items/";
// From the start of the campaign at sea: the HUD's shop button.
constexpr const char* openShop =
    "waitfor Scene loaded: sea 600\n"
    "wait 5s\n"
    "click MUI_Camera/HUD/IAPShopButton\n";
// Back to the main menu (which saves).
constexpr const char* leave =
    "send ShipControl ExitGame\n"
    "waitfor Scene loaded: mainmenu 600\n";

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(ShopRun, TheTestStoreSellsDeliversRestoresAndPaysAVideo) {
    const campaign::TempFolder root("galeborn-shop-run");
    const fs::path data = root / "data";
    fs::create_directories(data);
    std::ofstream(data / "dev_mode") << "IAP_testStore=1\n"
                                        "IAP_testLog=1\n"
                                        "IAP_testStorePending=sku_galeborn2_gold_4000\n"
                                        "IAP_testStoreOwned=sku_galeborn2_remove_ads\n"
                                        "Ads_testNetwork=1\n"
                                        "WatchRewardVideoAdGold=250\n";
    const std::string script = std::string(openShop) +
                               "waitfor IAP: granted sku_galeborn2_gold_4000 600\n"
                               "waitfor IAP: granted sku_galeborn2_remove_ads from RESTORE 600\n"
                               "wait 1s\n"
                               "click " +
                               items +
                               "sku_galeborn2_gold_2500/Buy\n"
                               "waitfor IAP:S: OnPurchaseConfirmed id=sku_galeborn2_gold_2500 600\n"
                               "click MUI_Camera/HUD/IAPShop/Screen/Info/Close\n"
                               "wait 1s\n"
                               "click MUI_Camera/HUD/IAPShop/Screen/Restore\n"
                               "waitfor IAP: restored items shown 1 of 1 600\n"
                               "click MUI_Camera/HUD/IAPShop/Screen/Description/Close\n"
                               "wait 1s\n"
                               "click " +
                               items +
                               "sku_fake_reward/Buy\n"
                               "waitfor IAP: video reward 250 gold 600\n"
                               "wait 3s\n" +
                               leave + "reject OnPurchasedItem - not found\n";
    const campaign::GameRun run = campaign::Play(data, script, 120);
    ASSERT_EQ(run.code, 0) << run.out;
    const std::string& out = run.out;
    // The order approved earlier: granted as the sea scene starts, saved once the fleet is
    // at sea (the first save of the scene may come before it), and only then confirmed.
    const size_t pendingGrant = out.find("IAP: granted sku_galeborn2_gold_4000 from BUY granted=True");
    ASSERT_NE(pendingGrant, std::string::npos) << out;
    size_t pendingSaved = out.find("IAP: granted sku_galeborn2_gold_4000 from BUY granted=True saved=True");
    if (pendingSaved == std::string::npos) pendingSaved = out.find("IAP: granted sku_galeborn2_gold_4000 saved at last");
    ASSERT_NE(pendingSaved, std::string::npos) << out;
    EXPECT_NE(out.find("IAP:S: OnPurchaseConfirmed id=sku_galeborn2_gold_4000", pendingSaved), std::string::npos);
    EXPECT_EQ(out.find("IAP:S: OnPurchaseConfirmed id=sku_galeborn2_gold_4000"),
              out.find("IAP:S: OnPurchaseConfirmed id=sku_galeborn2_gold_4000", pendingSaved));
    EXPECT_EQ(Count(out, "IAP: granted sku_galeborn2_gold_4000 from"), 1u) << "granted once";
    // The purchase: started, pending, granted and saved, confirmed, in that order.
    const size_t started = out.find("IAP: purchase started sku_galeborn2_gold_2500");
    const size_t pending = out.find("IAP:S: OnPurchasePending", started);
    const size_t granted = out.find("IAP: granted sku_galeborn2_gold_2500 from BUY granted=True saved=True", pending);
    const size_t confirm = out.find("IAP:S: ConfirmOrder", granted);
    const size_t confirmed = out.find("IAP:S: OnPurchaseConfirmed id=sku_galeborn2_gold_2500", confirm);
    EXPECT_NE(started, std::string::npos) << out;
    EXPECT_NE(pending, std::string::npos) << out;
    EXPECT_NE(granted, std::string::npos) << out;
    EXPECT_NE(confirm, std::string::npos) << out;
    EXPECT_NE(confirmed, std::string::npos) << out;
    EXPECT_EQ(Count(out, "IAP: granted sku_galeborn2_gold_2500"), 1u);
    EXPECT_EQ(Count(out, "IAP: granted sku_galeborn2_remove_ads from"), 1u) << "restored once, the manual restore finds it owned";
    EXPECT_EQ(Count(out, "IAP: video reward"), 1u) << "one video, one payment";
}

// A purchase the store defers (waiting for a parent's approval) or refuses grants nothing:
// the shop waits for the deferred one until its time-out, the refused one ends at once.
// Seven earlier purchases restored are listed five names a page, then the other two.
TEST(ShopRun, DeferredAndRefusedPurchasesGrantNothingAndRestoresAreListedByPages) {
    const std::string owned = "sku_galeborn2_map_florida sku_galeborn2_map_yukatan sku_galeborn2_map_puertorico "
                              "sku_galeborn2_map_winwardislands sku_galeborn2_map_southamerica "
                              "sku_galeborn2_captain_brasken sku_galeborn2_captain_tamsyl";
    const struct {
        const char* answer;
        const char* storeSays;
    } rows[] = {{"defer", "IAP:S: OnOrderDeferred id=sku_galeborn2_gold_2500"},
                {"refuse", "IAP:S: OnPurchaseFailed id=sku_galeborn2_gold_2500"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        const campaign::TempFolder root(std::string("galeborn-shop-") + row.answer);
        const fs::path data = root / "data";
        fs::create_directories(data);
        std::ofstream(data / "dev_mode") << "IAP_testStore=1\nIAP_testLog=1\nIAP_testStoreAnswer=" << row.answer
                                         << "\nIAP_testStoreOwned=" << owned << "\n";
        const std::string script =
            std::string(openShop) + "waitfor IAP: granted sku_galeborn2_captain_tamsyl from RESTORE 600\n"
            "wait 1s\n"
            "click " + items + "sku_galeborn2_gold_2500/Buy\n"
            "waitfor " + row.storeSays + " 600\n"
            // A deferred purchase is given up after the store's time-out (a minute).
            "waitfor IAP: OnIAPPurchaseResult: sku_galeborn2_gold_2500 succeeded: False 5000\n"
            "wait 1s\n"
            "click MUI_Camera/HUD/IAPShop/Screen/Restore\n"
            "waitfor IAP: restored items shown 5 of 7 600\n"
            "wait 1s\n"
            "click MUI_Camera/HUD/IAPShop/Screen/Description/Close\n"
            "waitfor IAP: restored items shown 7 of 7 600\n"
            "wait 1s\n" + leave + "reject IAP: granted sku_galeborn2_gold_2500\n";
        const campaign::GameRun run = campaign::Play(data, script, 240);
        ASSERT_EQ(run.code, 0) << run.out;
        EXPECT_EQ(Count(run.out, "IAP: purchase started sku_galeborn2_gold_2500"), 1u);
        EXPECT_EQ(Count(run.out, "from RESTORE granted=True"), 7u) << "each earlier purchase granted once";
    }
}

// Orders approved while the game was closed come as the sea scene starts, before its fleet
// is built: the first grant's save waits for the fleet, the others wait at the store, and
// once the fleet is at sea every order is granted once, saved and confirmed, without the
// shop's rows being rebuilt for each.
TEST(ShopRun, ManyOrdersPendingAtTheStartAreGrantedOnceSavedAndConfirmed) {
    constexpr int orders = 2000;
    const std::string product = "sku_galeborn2_gold_1000";
    const campaign::TempFolder root("galeborn-shop-many");
    const fs::path data = root / "data";
    fs::create_directories(data);
    std::string pending;
    for (int i = 0; i < orders; ++i) pending += product + " ";
    std::ofstream(data / "dev_mode") << "IAP_testStore=1\nIAP_testLog=1\nIAP_testStorePending=" << pending << "\n";
    const std::string script = "waitfor Scene loaded: sea 600\n"
                               "waitfor IAP: granted " + product + " saved at last 600\n"
                               "wait 2s\n"
                               "click MUI_Camera/HUD/IAPShopButton\n"
                               "wait 2s\n" +
                               std::string(leave) + "reject could not be built at sea\n";
    const campaign::GameRun run = campaign::Play(data, script, 120);
    ASSERT_EQ(run.code, 0) << run.out.substr(0, 20000);
    const std::string& out = run.out;
    EXPECT_EQ(Count(out, "Player.Save: the save waits for the player's ships"), 1u);
    EXPECT_EQ(Count(out, "IAP: granted " + product + " from BUY granted=True"), size_t(orders));
    EXPECT_EQ(Count(out, "IAP:S: OnPurchaseConfirmed id=" + product), size_t(orders));
    // All confirmed before the shop was opened (which attaches it to the store).
    const size_t opened = out.find("IAP:S: SetCallbacks");
    ASSERT_NE(opened, std::string::npos);
    EXPECT_LT(out.rfind("IAP:S: OnPurchaseConfirmed id=" + product), opened);
    // The rows: filled as the store started and when the shop was shown.
    EXPECT_EQ(Count(out, "IAP: shop rows filled"), 2u);
    const std::vector<std::string> record = campaign::StoredRecord(data);
    const auto tag = std::find(record.begin(), record.end(), "#@!INAPPLOG!@#");
    ASSERT_TRUE(tag != record.end() && tag + 1 != record.end());
    EXPECT_EQ(*(tag + 1), std::to_string(orders)) << "every grant is in the stored game";
}

TEST(ShopRun, TheDesktopStoreSellsNoMoneyProductsAndShowsNoAds) {
    const campaign::TempFolder root("galeborn-shop-desktop");
    const fs::path data = root / "data";
    fs::create_directories(data);
    const std::string script = std::string(openShop) +
                               "wait 2s\n"
                               "expecttext " +
                               items +
                               "sku_galeborn2_gold_1000/BuyDisabled/Price Unavailable\n"
                               "click MUI_Camera/HUD/IAPShop/Screen/Close\n"
                               "wait 2s\n" +
                               leave +
                               "reject IAP: granted\n"
                               "reject IAP: purchase started\n";
    const campaign::GameRun run = campaign::Play(data, script, 90);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(run.out.find("Using the developer's test network"), std::string::npos);
    EXPECT_EQ(run.out.find("the developer's test store"), std::string::npos);
}

// A numeric free-bonus promotion: the first store purchase brings its product for free once
// the info window is closed, and the promotion is used: the second purchase brings none.
TEST(ShopRun, ANumericFreeBonusPromotionGrantsItsProductAfterOnePurchaseOnly) {
    const campaign::TempFolder root("galeborn-shop-bonus");
    const fs::path data = root / "data";
    fs::create_directories(data);
    std::ofstream(data / "dev_mode") << "IAP_testStore=1\nIAP_testLog=1\n"
                                        "IAPFreeBonusItem = 7 sku_galeborn2_repair_kit_1\n";
    const std::string buy = "click " + std::string(items) + "sku_galeborn2_gold_2500/Buy\n"
                            "waitfor IAP:S: OnPurchaseConfirmed id=sku_galeborn2_gold_2500 600\n"
                            "wait 1s\n"
                            "click MUI_Camera/HUD/IAPShop/Screen/Info/Close\n"
                            "wait 1s\n";
    const std::string script = std::string(openShop) + "wait 3s\n"
                               "expecttext MUI_Camera/HUD/IAPShop/Screen/BonusPromo/Text2 Once, with your next purchase.\n" +
                               buy +
                               "waitfor IAP: granted sku_galeborn2_repair_kit_1 from BONUS 60\n"
                               "click MUI_Camera/Mission_UI/MessageBox/ButtonClose\n"
                               "wait 1s\n"
                               "expecttext MUI_Camera/HUD/IAPShop/Screen/BonusPromo/Text2 You have received this bonus already.\n" +
                               buy + "wait 2s\n" + leave;
    const campaign::GameRun run = campaign::Play(data, script, 120);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(Count(run.out, "IAP: granted sku_galeborn2_gold_2500 from BUY"), 2u);
    EXPECT_EQ(Count(run.out, "IAP: Adding free bonus item id=7 sku=sku_galeborn2_repair_kit_1"), 1u);
    EXPECT_EQ(Count(run.out, "IAP: granted sku_galeborn2_repair_kit_1 from BONUS"), 1u);
    // The use is kept in the stored game.
    const std::vector<std::string> record = campaign::StoredRecord(data);
    const auto used = std::find(record.begin(), record.end(), "7");
    ASSERT_NE(used, record.end());
    EXPECT_EQ(*(used - 1), "1") << "one promotion used";
}

// A voyage over the chart with the test ad network, which draws the rewarded ad at every
// scene change: the sea scene it reaches opens the countdown window, which counts 6 to 1,
// shows the ad and pays its gold once. The campaign's quest line marks Santiago on the chart.
constexpr const char* uncoverSantiago = R"(<?xml version="1.0" encoding="UTF-8"?>
<project>
  <template_file>#TEMPLATE#</template_file>
  <item>
    <template_id>QFolder</template_id>
    <uid>1</uid>
    <name>The countdown run</name>
    <item>
      <template_id>QAction_UncoverTown</template_id>
      <uid>2</uid>
      <name>Mark Santiago</name>
      <property><template_id>TargetLocation</template_id><template_type>typeInt</template_type><value>102</value></property>
    </item>
  </item>
</project>
)";

TEST(ShopRun, TheCountdownAfterAVoyageCountsDownAndPaysTheRewardedAdsGold) {
    const campaign::TempFolder root("galeborn-shop-countdown");
    const fs::path data = root / "data";
    fs::create_directories(data);
    const fs::path assets = root / "assets";
    fs::copy(GALEBORN_ASSETS_DIR, assets, fs::copy_options::recursive);
    std::ofstream(assets / "Quests" / "Quests.xml", std::ios::trunc) << uncoverSantiago;
    std::ofstream(data / "dev_mode") << "Ads_testNetwork=1\nAds_testLog=1\nWatchRewardVideoAdGold=150\n"
                                        "InterstitialAdDelaySec = 1\nRewardedInterstitialDisplayChancePercent = 100\n";
    const std::string window = "MUI_Camera/RewardedInterstitial/Window/";
    const std::string script = "waitfor Scene loaded: sea 600\nwait 90\n" + campaign::SailOverChart(102) +
                               "waitfor RewardedInterstitial: countdown 6 60\n"
                               "expecttext " + window + "Reward Watch a short advertisement and receive 150 gold!\n"
                               "waitfor RewardedInterstitial: countdown 1 600\n"
                               "waitfor RewardedInterstitial: paid 150 gold 600\n"
                               "wait 1s\n"
                               "expecttext " + window + "Reward You received 150 gold. Thank you!\n"
                               "click " + window + "Close\n"
                               "wait 1s\n" + leave;
    // The ad clocks read the wall clock, which the simulated one moves.
    const campaign::GameRun run =
        campaign::Play(data, script, 240, "--clock 2026-06-01T10:00:00 --assets " + assets.string());
    ASSERT_EQ(run.code, 0) << run.out;
    const std::string& out = run.out;
    size_t at = 0;
    for (int second = 6; second >= 1; --second) {
        at = out.find("RewardedInterstitial: countdown " + std::to_string(second), at);
        ASSERT_NE(at, std::string::npos) << second << "\n" << out;
    }
    EXPECT_EQ(Count(out, "RewardedInterstitial: countdown "), 6u);
    EXPECT_EQ(Count(out, "RewardedInterstitial: paid"), 1u);
}

// The HUD's free-bonus information: held back in the run that records the first start,
// shown once at sea in a run 25 minutes later, with the promotion's product.
TEST(ShopRun, TheFreeBonusInformationShowsOnceAfterTheFirstTwentyMinutes) {
    const campaign::TempFolder root("galeborn-shop-bonus-info");
    const fs::path data = root / "data";
    fs::create_directories(data);
    std::ofstream(data / "dev_mode") << "ShowIAPFreeBonusItemsInfo = 1\nIAPFreeBonusItem = 7 sku_galeborn2_repair_kit_1\n";
    const std::string info = "MUI_Camera/Mission_UI/FreeIAPItemInfo/";
    const campaign::GameRun first =
        campaign::Play(data, "waitfor Scene loaded: sea 600\nwait 8s\n" + std::string(leave), 90,
                       "--clock 2026-06-01T10:00:00");
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_EQ(first.out.find("Mission_UI: free bonus information shown"), std::string::npos);
    const campaign::GameRun later = campaign::Play(
        data,
        "waitfor Scene loaded: sea 600\nwaitfor Mission_UI: free bonus information shown 900\nwait 2\n"
        "expecttext " + info + "Text Buy anything in the shop and get 10 repair kits for free! Once, with your next purchase.\n"
        "click " + info + "Close\nwait 2s\n" + leave,
        90, "--clock 2026-06-01T10:25:00");
    ASSERT_EQ(later.code, 0) << later.out;
    EXPECT_EQ(Count(later.out, "Mission_UI: free bonus information shown"), 1u);
}

}  // namespace
