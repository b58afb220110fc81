// The shop window as shipped (its screen template) over the developer's scripted store:
// its rows and prices, a money product from the buy button to the confirmed order (and an
// order kept pending while its grant is not saved), orders delivered while no window
// listened, restores with their paged message, the gold-priced build, the rewarded video,
// the desktop store's unavailable products and the close wait of a running purchase.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/GameConfig.h"
#include "frame/Platform.h"
#include "frame/Trl.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "platform/store/ScriptedPurchaseStore.h"
#include "platform/io/Crypto.h"
#include "platform/io/Prefs.h"
#include "platform/text/StringUtil.h"
#include "ships/Ship.h"
#include "shop/GameIAPShop.h"
#include "shop/GameIAPShop_Callbacks.h"
#include "shop/IAPItemDescription.h"
#include "shop/IAPItemDescriptionShip.h"
#include "shop/IAPItemObject.h"
#include "shop/IAPService_Store.h"
#include "shop/PurchaseLog.h"
#include "state/Special.h"
#include "state/eCaptain.h"
#include "support/FleetFixture.h"
#include "support/KilledChild.h"
#include "support/SanitizerBuild.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"
#include "support/ReadyAds.h"

namespace {

using Shop = GameIAPShop_Callbacks;
using Store::ScriptedPurchaseStore;

class GameIAPShopTest : public FleetFixture {
protected:
    void SetUp() override {
        FleetFixture::SetUp();
        PlayerWrite(Player::special) = std::make_shared<Special>();
        // One unknown town on each single premium map, so that the maps are offered.
        for (int map = 1; map <= 5; ++map) AddLocation(100 + map, true)->premiumMap = map;
        // A ship at sea, so that the game can be saved.
        GameObject* shipGo = GameObject::Create("Ship");
        auto* ship = shipGo->AddComponent<Ship>();
        ship->SetEnabled(false);
        ship->manifest = Record(1);
        ship->manifest->ship = ship;
        controls = Controls({ship});
    }
    void TearDown() override {
        Templates::Clear();
        FleetFixture::TearDown();
    }
    // The developer's test store with these extra settings (one "key=value" a line).
    static void TestStore(const std::string& settings = "") {
        Platform::dev_mode_contents = "IAP_testStore=1\n" + settings;
    }
    static void Frames(int n = 3) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(0.1f);
    }
    // The shipped window, opened, its store started.
    GameIAPShop* Open() {
        root = Object::Instantiate(*Templates::Get("Screens/IAPShop"));
        shop = root->GetComponent<GameIAPShop>();
        Frames(1);
        shop->shopScreen->SetActive(true);
        Frames(6);
        return shop;
    }
    ScriptedPurchaseStore* TheStore() const {
        auto* service = dynamic_cast<IAPService_Store*>(GameIAPShop::Service());
        return service ? dynamic_cast<ScriptedPurchaseStore*>(service->GetStore()) : nullptr;
    }
    IAPItemObject* Row(const std::string& sku) const { return shop->FindSkuItem(sku); }
    void Buy(const std::string& sku, int frames = 6) {
        IAPItemObject* row = Row(sku);
        ASSERT_TRUE(row) << sku;
        ASSERT_TRUE(row->button->activeSelf()) << sku;
        row->button->SendMessage("Click");
        Frames(frames);
    }
    static std::vector<std::string> DecodedLog() {
        std::vector<std::string> out;
        for (const std::string& e : Player::GetInAppPurchaseLog()) {
            std::string text;
            EXPECT_TRUE(Crypto::Base64Decode(e, text)) << e;
            out.push_back(text.substr(0, text.find("|")) + "|" + StringUtil::Split(text, '|')[2]);
        }
        return out;
    }
    static bool Stored(const std::string& entry) { return Player::LoadGameSave().find(entry) != std::string::npos; }
    std::string InfoText() const {
        return shop->purchasingInfoWindow->activeSelf() ? shop->purchasingInfoText->text() : "";
    }

    ShipControl* controls = nullptr;
    GameObject* root = nullptr;
    GameIAPShop* shop = nullptr;
};

TEST_F(GameIAPShopTest, AMoneyProductIsGrantedAndSavedBeforeItsOrderIsConfirmed) {
    TestStore();
    Open();
    ASSERT_TRUE(shop->IsInitializationFinishedValid());
    ASSERT_TRUE(Row(Shop::gold_2500));
    EXPECT_EQ(Row(Shop::gold_2500)->price->text(), "1.99$ (test)") << "the store's own price";
    EXPECT_EQ(Row(Shop::gold_2500)->name->text(), Trl::Get("tName_sku_galeborn2_gold_2500"));
    EXPECT_EQ(Row(Shop::map_all)->descriptionText, Trl::GetFormat("tDescription_sku_galeborn2_map_all", "5"));

    const int gold = Player::GetGold();
    Row(Shop::gold_2500)->button->SendMessage("Click");
    Frames(1);
    EXPECT_TRUE(shop->IsRequestingPurchase());
    EXPECT_EQ(InfoText(), Trl::GetFormat("tIAPurchasingInfo", Trl::Get("tName_sku_galeborn2_gold_2500")));
    EXPECT_FALSE(shop->purchasingInfoClose->activeSelf());
    Frames(5);
    ScriptedPurchaseStore* store = TheStore();
    EXPECT_EQ(store->purchaseRequests, (std::vector<std::string>{Shop::gold_2500}));
    EXPECT_EQ(Player::GetGold(), gold + 2500);
    EXPECT_EQ(DecodedLog(), (std::vector<std::string>{Shop::gold_2500 + "|BUY"}));
    EXPECT_TRUE(Stored(Player::GetInAppPurchaseLog().back()));
    EXPECT_EQ(store->confirmedTransactions.size(), 1u);
    EXPECT_TRUE(store->pending.empty());
    EXPECT_FALSE(shop->IsRequestingPurchase());
    EXPECT_EQ(InfoText(), Trl::GetFormat("tIAPurchasedInfo", Trl::Get("tName_sku_galeborn2_gold_2500")));

    // A grant that cannot be saved (no ship at sea) keeps its order pending; when the
    // store delivers it again only the save is tried again: granted once, then confirmed.
    controls->ships->clear();
    Buy(Shop::gold_1000);
    EXPECT_EQ(Player::GetGold(), gold + 3500);
    EXPECT_EQ(store->confirmedTransactions.size(), 1u);
    ASSERT_EQ(store->pending.size(), 1u);
    Ship* ship = GameObject::Find("Ship")->GetComponent<Ship>();
    controls->AddShipLocal(ship);
    shop->shopScreen->SetActive(false);
    Frames(1);
    shop->shopScreen->SetActive(true);  // attaches again: the pending order comes back
    Frames(4);
    EXPECT_EQ(Player::GetGold(), gold + 3500) << "not granted twice";
    EXPECT_EQ(store->confirmedTransactions.size(), 2u);
    EXPECT_TRUE(Stored(Player::GetInAppPurchaseLog().back()));
}

TEST_F(GameIAPShopTest, ARepeatPurchaseWhoseSaveFailsStaysPendingUntilSaved) {
    TestStore();
    Open();
    ScriptedPurchaseStore* store = TheStore();
    const int gold = Player::GetGold();
    Buy(Shop::gold_1000);
    ASSERT_EQ(store->confirmedTransactions.size(), 1u);

    // The same product again writes the same log entry, which the stored game holds from
    // the first purchase; this grant's own save fails (no ship at sea).
    controls->ships->clear();
    Buy(Shop::gold_1000);
    EXPECT_EQ(Player::GetGold(), gold + 2000);
    EXPECT_EQ(Player::GetInAppPurchaseLog().size(), 2u);
    EXPECT_EQ(Player::GetSavePurchaseLog(Player::LoadGameSave()).size(), 1u);
    EXPECT_EQ(store->confirmedTransactions.size(), 1u) << "confirmed although not saved";
    EXPECT_EQ(store->pending.size(), 1u);

    // A ship at sea again: the grant is saved, then its order is confirmed, granted once.
    controls->AddShipLocal(GameObject::Find("Ship")->GetComponent<Ship>());
    Frames(3);
    EXPECT_EQ(Player::GetSavePurchaseLog(Player::LoadGameSave()).size(), 2u);
    EXPECT_EQ(store->confirmedTransactions.size(), 2u);
    EXPECT_TRUE(store->pending.empty());
    EXPECT_EQ(Player::GetGold(), gold + 2000);
}

// Two purchases of the same product in a process killed right after each of its writes to
// disk in turn. The store keeps what the child's store held when it died (orders paid and
// not confirmed are delivered again at the next start); after that start every order paid
// is granted exactly once, in the stored game, and confirmed.
TEST_F(GameIAPShopTest, AKillAtAnyWriteOfAPurchaseNeitherLosesNorDoublesIt) {
    const std::string base = Player::GetSaveString();
    const int gold = Player::GetGold();
    Ship* ship = GameObject::Find("Ship")->GetComponent<Ship>();
    // A start: the stored game loaded, with its ship at sea.
    const auto load = [&](const std::string& text) {
        const bool loaded = Player::LoadFromString(text);
        if (Player::manifest && !Player::manifest->empty()) {
            ship->manifest = Player::manifest->front();
            ship->manifest->ship = ship;
        }
        controls->ships->clear();
        controls->AddShipLocal(ship);
        return loaded;
    };
    bool finished = false;
    for (int killAt = 1; !finished && killAt < 40; ++killAt) {
        SCOPED_TRACE(killAt);
        ASSERT_TRUE(load(base));
        Prefs::SetString("SaveGame", base);
        Prefs::DeleteKey(IAPService_Store::grantedOrdersKey);
        ASSERT_TRUE(Prefs::Save());
        Prefs::Reset();  // the child opens its own connection to the same file
        KilledChild child([&](int report) {
            // What the store holds: "P" for an order paid and not confirmed, "C" confirmed.
            const auto tell = [&] {
                std::string text;
                if (ScriptedPurchaseStore* store = TheStore()) {
                    for (const Store::Order& o : store->pending) text += "P " + o.transactionId + "\n";
                    for (const std::string& t : store->confirmedTransactions) text += "C " + t + "\n";
                }
                if (::write(report, text.data(), text.size()) != ssize_t(text.size())) ::_exit(4);
            };
            int saves = 0;
            Prefs::SetAfterSaveForTests([&] {
                if (++saves != killAt) return;
                tell();
                ::raise(SIGKILL);
            });
            TestStore();
            Open();
            Buy(Shop::gold_1000);
            Buy(Shop::gold_1000);
            tell();
            ::_exit(0);
        });
        ASSERT_GT(child.pid(), 0);
        std::string told;
        char buffer[256];
        for (ssize_t n; (n = ::read(child.reportFd(), buffer, sizeof buffer)) > 0;) told.append(buffer, size_t(n));
        int unread = 0;
        finished = !child.KillAndCount(unread);
        // An order confirmed to the store may still be on its pending list for a step.
        std::set<std::string> paidOrders, confirmedOrders;
        for (const std::string& line : StringUtil::Split(told, '\n')) {
            if (line.size() < 3) continue;
            paidOrders.insert(line.substr(2));
            if (line[0] == 'C') confirmedOrders.insert(line.substr(2));
        }
        const int paid = int(paidOrders.size());
        std::vector<std::string> pendingAtStore;
        for (const std::string& t : paidOrders)
            if (!confirmedOrders.count(t)) pendingAtStore.push_back(t);

        // The next start, with the store's orders as the child left them.
        Prefs::Reset();
        ASSERT_TRUE(load(Player::LoadGameSave()));
        TestStore();
        Open();
        ScriptedPurchaseStore* store = TheStore();
        ASSERT_TRUE(store);
        const auto product = std::find_if(store->catalogue.begin(), store->catalogue.end(),
                                          [](const Store::Product& p) { return p.id == Shop::gold_1000; });
        ASSERT_NE(product, store->catalogue.end());
        for (const std::string& transaction : pendingAtStore) store->ApproveLater({transaction, {*product}});
        Frames(6);
        EXPECT_EQ(Player::GetGold(), gold + 1000 * paid) << told;
        EXPECT_TRUE(store->pending.empty()) << "every order confirmed";
        Prefs::Reset();
        ASSERT_TRUE(Player::LoadFromString(Player::LoadGameSave()));
        EXPECT_EQ(Player::GetGold(), gold + 1000 * paid) << "stored";
        Object::Destroy(root);
        Frames(1);
        GameIAPShop::ResetForTests();
    }
    EXPECT_TRUE(finished) << "the child was killed at every write";
}

TEST_F(GameIAPShopTest, ManyOrdersPendingAtTheStartAreGrantedWithOneRebuild) {
    constexpr int orders = 2000;
    std::string skus;
    for (int i = 0; i < orders; ++i) skus += Shop::gold_1000 + " ";
    TestStore("IAP_testLog=1\nIAP_testStorePending=" + skus + "\n");
    // The shop's lines in their order, to count the rows' fills after the first grant.
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&lines](Log::Level, std::string_view line) {
        if (line.starts_with("IAP: OnPurchasedItem") || line.starts_with("IAP: shop rows filled"))
            lines.emplace_back(line);
    });
    const int gold = Player::GetGold();
    int saves = 0;
    Prefs::SetAfterSaveForTests([&saves] { ++saves; });
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    Open();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    Prefs::SetAfterSaveForTests({});
    Log::RemoveSink(sink);

    EXPECT_EQ(Player::GetGold(), gold + orders * 1000);
    EXPECT_EQ(TheStore()->confirmedTransactions.size(), size_t(orders));
    EXPECT_TRUE(TheStore()->pending.empty());
    EXPECT_EQ(Player::GetSavePurchaseLog(Player::LoadGameSave()).size(), size_t(orders));
    // No fill among the grants; after them one, and the one of the store's start-up.
    const auto isGrant = [](const std::string& l) { return l.starts_with("IAP: OnPurchasedItem"); };
    const auto isFill = [](const std::string& l) { return l.starts_with("IAP: shop rows filled"); };
    const auto firstGrant = std::find_if(lines.begin(), lines.end(), isGrant);
    const auto afterLastGrant = std::find_if(lines.rbegin(), lines.rend(), isGrant).base();
    EXPECT_EQ(std::count_if(firstGrant, afterLastGrant, isGrant), orders);
    EXPECT_EQ(std::count_if(firstGrant, afterLastGrant, isFill), 0);
    const long fillsAfter = std::count_if(afterLastGrant, lines.end(), isFill);
    EXPECT_TRUE(fillsAfter >= 1 && fillsAfter <= 2) << fillsAfter;
    EXPECT_TRUE(Row(Shop::gold_1000));
    // A grant's writes: the shop's, the record's and the order's before its confirmation;
    // the confirmation itself writes nothing of its own (a save each doubled the time).
    EXPECT_LE(saves, 3 * orders + 10);
    // Each grant is saved (the whole record, a growing log): bounded all the same.
    EXPECT_LT(seconds, sanitizerBuild ? 180.0 : 60.0);
    // A rebuild per grant took gigabytes; the sanitizers' quarantine and shadow add their own.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, (sanitizerBuild ? 1024L : 256L) * 1024) << "kilobytes";
}

TEST_F(GameIAPShopTest, RefusedDeferredAndUnansweredPurchasesGrantNothing) {
    TestStore("IAP_testStoreAnswer=refuse\n");
    Open();
    const int gold = Player::GetGold();
    Buy(Shop::gold_1000);
    EXPECT_EQ(Player::GetGold(), gold);
    EXPECT_FALSE(shop->IsRequestingPurchase());
    EXPECT_FALSE(shop->purchasingInfoWindow->activeSelf()) << "a failure hides the info window and says nothing";
    EXPECT_TRUE(Player::GetInAppPurchaseLog().empty());

    TheStore()->nextAnswer = ScriptedPurchaseStore::Answer::Defer;
    Buy(Shop::gold_1000);
    EXPECT_TRUE(shop->IsRequestingPurchase()) << "a deferred order has no result yet";
    TheStore()->ApproveDeferred();
    Frames(3);
    EXPECT_EQ(Player::GetGold(), gold + 1000);
    EXPECT_FALSE(shop->IsRequestingPurchase());
}

TEST_F(GameIAPShopTest, OrdersDeliveredWhileNoWindowListensAreGrantedByTheNextOne) {
    // Approved while the game was not running: granted as the store starts.
    TestStore("IAP_testStorePending=sku_galeborn2_gold_4000\n");
    const int gold = Player::GetGold();
    Open();
    EXPECT_EQ(Player::GetGold(), gold + 4000);
    EXPECT_EQ(TheStore()->confirmedTransactions.size(), 1u);

    // Approved after the window went with its scene: kept until a window is shown.
    Object::Destroy(root);
    Frames(1);
    Store::Order late;
    late.transactionId = "late";
    late.cart = {TheStore()->catalogue[0]};  // gold_1000
    TheStore()->ApproveLater(late);
    GameIAPShop::Service()->Step();
    EXPECT_EQ(Player::GetGold(), gold + 4000);
    EXPECT_EQ(TheStore()->pending.size(), 1u);
    Open();
    EXPECT_EQ(Player::GetGold(), gold + 5000);
    EXPECT_TRUE(TheStore()->pending.empty());
}

TEST_F(GameIAPShopTest, RestoredProductsAreGrantedOnceAndListedFivePerPage) {
    TestStore("IAP_testStoreOwned=sku_galeborn2_remove_ads sku_galeborn2_premium_customization sku_galeborn2_map_florida "
              "sku_galeborn2_map_yukatan sku_galeborn2_map_puertorico sku_galeborn2_map_winwardislands "
              "sku_galeborn2_map_southamerica\n");
    Open();
    // The automatic restore of the start-up grants what the player does not have.
    EXPECT_TRUE(Player::special->HasRemovedAds());
    EXPECT_TRUE(Player::special->HasPremiumCustomization());
    EXPECT_TRUE(Player::HasPremiumMap(1) && Player::HasPremiumMap(5));
    EXPECT_EQ(DecodedLog().size(), 7u);
    EXPECT_EQ(DecodedLog()[0], Shop::remove_ads + "|RESTORE");
    EXPECT_FALSE(Row(Shop::remove_ads)) << "owned: no longer sold";

    // The manual restore finds the same products owned: nothing is granted again.
    ASSERT_TRUE(shop->manualRestoreButton->activeSelf());
    shop->OnManualRestore();
    EXPECT_FALSE(shop->manualRestoreButton->activeSelf());
    Frames(4);
    EXPECT_EQ(DecodedLog().size(), 7u);
    const std::string first = shop->description->descr->text();
    EXPECT_TRUE(shop->IsDescriptionShown());
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 6) << first;  // five names and "..."
    EXPECT_NE(first.find(Trl::Get("tName_sku_galeborn2_remove_ads")), std::string::npos);
    EXPECT_NE(first.find("..."), std::string::npos);
    shop->OnHideDescription();
    Frames(2);
    const std::string second = shop->description->descr->text();
    EXPECT_EQ(std::count(second.begin(), second.end(), '\n'), 2) << second;
    EXPECT_NE(second.find(Trl::Get("tName_sku_galeborn2_map_southamerica")), std::string::npos);
    shop->OnManualRestore();  // once per window
    EXPECT_EQ(TheStore()->restores, 1);
}

TEST_F(GameIAPShopTest, AGoldPricedBuildChargesGoldWithoutAStore) {
    Platform::inappsForGold = true;
    Open();
    EXPECT_EQ(GameIAPShop::Service(), nullptr);
    EXPECT_FALSE(Row(Shop::gold_1000)) << "gold is not sold for gold";
    const int price = GameIAPShop::GetSkuInappsForGoldPrice(Shop::repair_kit_1);
    EXPECT_EQ(Row(Shop::repair_kit_1)->price->text(), std::to_string(price) + " " + Trl::Get("tCoins"));
    PlayerWrite(Player::gold) = price;  // exactly the price
    Buy(Shop::repair_kit_1);
    EXPECT_EQ(Player::GetGold(), 0);
    EXPECT_EQ(Player::special->GetRepairKitCount(), 10);
    EXPECT_TRUE(Player::GetInAppPurchaseLog().empty()) << "purchases for gold are not logged";
    Buy(Shop::repair_kit_1);  // no gold left: the same silent end
    EXPECT_EQ(Player::special->GetRepairKitCount(), 10);
    EXPECT_FALSE(shop->IsRequestingPurchase());
}

TEST_F(GameIAPShopTest, ARewardedVideoPaysItsGoldOnce) {
    GameConfig::configValues = std::make_shared<GameConfig::ConfigList>(GameConfig::ReadConfigValues("WatchRewardVideoAdGold = 150\n"));
    GameConfig::isInitialized = true;
    TestStore();
    Open();
    EXPECT_FALSE(Row(Shop::fake_reward)) << "no video can be shown yet";
    Ads::ScriptedAdNetwork* network = MakeReadyAdsManager();
    Platform::android = true;
    shop->FillShopItems();
    ASSERT_TRUE(Row(Shop::fake_reward));
    EXPECT_EQ(Row(Shop::fake_reward)->price->text(), Trl::Get("tIAPPriceSpecialFree"));
    const int gold = Player::GetGold();
    Buy(Shop::fake_reward, 1);
    network->Raise(Ads::Format::Rewarded, Ads::AdEvent::Closed);
    network->Raise(Ads::Format::Rewarded, Ads::AdEvent::RewardEarned);
    Frames(6);
    EXPECT_EQ(Player::GetGold(), gold + 150);
    EXPECT_TRUE(Player::GetInAppPurchaseLog().empty());
}

TEST_F(GameIAPShopTest, TheDesktopStoreShowsMoneyProductsAsUnavailable) {
    Open();  // no dev setting: the platform's store, which has no products here
    ASSERT_TRUE(shop->IsInitializationFinished());
    EXPECT_FALSE(shop->IsInitializationFinishedValid());
    IAPItemObject* row = Row(Shop::gold_1000);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->button->activeSelf());
    EXPECT_TRUE(row->buttondisabled->activeSelf());
    EXPECT_EQ(row->priceDisabled->text(), Trl::Get("tIAPPriceUnavailable"));
    EXPECT_FALSE(shop->manualRestoreButton->activeSelf());
    const int gold = Player::GetGold();
    shop->OnClickBuy(Shop::gold_1000);  // even when reached: refused
    Frames(3);
    EXPECT_EQ(Player::GetGold(), gold);
    EXPECT_FALSE(shop->IsRequestingPurchase());
    EXPECT_FALSE(Row(Shop::fake_reward)) << "no ads on the desktop";
}

TEST_F(GameIAPShopTest, ClosingWaitsForARunningPurchase) {
    TestStore("IAP_testStoreAnswer=never\n");
    Open();
    Buy(Shop::gold_1000, 2);
    ASSERT_TRUE(shop->IsRequestingPurchase());
    shop->OnClickClose();
    Frames(1);
    EXPECT_TRUE(shop->shopScreen->activeSelf()) << "waits for the purchase";
    shop->OnClickClose();  // within 3 s: ignored
    Frames(1);
    EXPECT_TRUE(shop->shopScreen->activeSelf());
    Frames(30);  // 3 s later a click closes at once
    shop->OnClickClose();
    EXPECT_FALSE(shop->shopScreen->activeSelf());

    // The wait ends as soon as the purchase does.
    shop->shopScreen->SetActive(true);
    Frames(2);
    shop->requestingPurchase = true;
    shop->OnClickClose();
    Frames(2);
    EXPECT_TRUE(shop->shopScreen->activeSelf());
    shop->OnIAPPurchaseResult(Shop::gold_1000, false);
    Frames(1);
    EXPECT_FALSE(shop->shopScreen->activeSelf());
}

TEST_F(GameIAPShopTest, AShipCanBeBoughtOnlyInPortAndRecommendedShipsSkipBoughtOnes) {
    GameConfig::configValues = std::make_shared<GameConfig::ConfigList>(GameConfig::ReadConfigValues(
        "RecommendedIAP = sku_galeborn2_ship_1287 sku_galeborn2_remove_ads nothing sku_galeborn2_gold_1000 "
        "sku_galeborn2_repair_kit_1 sku_galeborn2_repair_kit_2\n"
        "RecommendedIAP_Ships = sku_galeborn2_ship_1287 sku_galeborn2_ship_2681\n"));
    GameConfig::isInitialized = true;
    Player::AddInAppPurchaseLog(PurchaseLog::MakeEntry(Shop::prefix_ship + "1287", "BUY"));
    TestStore();
    Open();
    std::vector<std::string> recommended;
    for (const IAPShopItem& i : shop->recommendedItems) recommended.push_back(i.sku);
    EXPECT_EQ(recommended, (std::vector<std::string>{Shop::prefix_ship + "2681", Shop::remove_ads, Shop::gold_1000,
                                                     Shop::repair_kit_1}));
    Buy(Shop::prefix_ship + "2681");
    EXPECT_EQ(InfoText(), Trl::Get("tInAppPurchaseShipAvailableOnlyInPort"));
    EXPECT_TRUE(TheStore()->purchaseRequests.empty());
}

TEST_F(GameIAPShopTest, ACaptainBoughtWithoutAShipIsNeitherReportedNorConfirmed) {
    TestStore();
    Open();
    std::vector<std::string> told;
    shop->SetPurchaseCallback([&](const std::string& sku) { told.push_back(sku); });
    // A fleet at sea (the game saves), but no active ship's record to take the captain.
    Ship* ship = GameObject::Find("Ship")->GetComponent<Ship>();
    const std::shared_ptr<Manifest> record = ship->manifest;
    ship->manifest = nullptr;
    Buy(Shop::captain_brasken);
    EXPECT_FALSE(Player::GetCaptainManifest(static_cast<int>(eCaptain::Brasken)));
    EXPECT_TRUE(told.empty()) << "nothing was granted";
    EXPECT_FALSE(shop->purchasingInfoWindow->activeSelf()) << "no purchased message";
    EXPECT_TRUE(Player::GetInAppPurchaseLog().empty());
    EXPECT_TRUE(TheStore()->confirmedTransactions.empty());
    EXPECT_EQ(TheStore()->pending.size(), 1u) << "kept at the store for a later delivery";
    ship->manifest = record;
}

TEST_F(GameIAPShopTest, TheShipBoxNamesAMissingShipTypeAndShowsNothing) {
    TestStore();
    Open();
    LogCapture logs;
    shop->ShowDescription(Shop::prefix_ship + "1287", true);  // not in this catalogue
    ASSERT_FALSE(logs.errors.empty());
    EXPECT_NE(logs.errors.back().find("IAP: Not found ship 1287 description sku_galeborn2_ship_1287"), std::string::npos)
        << logs.errors.back();
    EXPECT_FALSE(shop->description->gameObject()->activeSelf()) << "ships use the ship box";
    shop->ShowDescription(Shop::gold_1000, true);
    EXPECT_TRUE(shop->description->gameObject()->activeSelf());
    EXPECT_EQ(shop->description->price->text(), "0.99$ (test)");
    EXPECT_EQ(shop->description->descr->text(), Trl::Get("tDescription_sku_galeborn2_gold_1000"));
}

}  // namespace
