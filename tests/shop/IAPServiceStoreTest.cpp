// The store service over a scripted purchase store: its start-up states, purchases
// approved, deferred, refused and never answered, orders confirmed only after the shop
// granted them (also when no shop listened when they came), restores with their time-out,
// and the desktop builds' services.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/Platform.h"
#include "platform/io/IoTestSupport.h"
#include "platform/io/Prefs.h"
#include "platform/io/PrefsStore.h"
#include "platform/log/Log.h"
#include "platform/store/DesktopPurchaseStore.h"
#include "platform/store/ScriptedPurchaseStore.h"
#include "shop/IAPLog.h"
#include "shop/IAPServiceCallbacks.h"
#include "shop/IAPServiceFactory.h"
#include "shop/IAPService_Dummy.h"
#include "shop/IAPService_Store.h"
#include "support/LogCapture.h"

namespace {

using Store::Order;
using Store::Product;
using Store::ProductType;
using Store::ScriptedPurchaseStore;

// The shop's side: what it was told, and whether it takes what it is given.
class RecordingShop : public IAPServiceCallbacks {
public:
    bool OnIAPPurchaseResult(const std::string& sku, bool succeeded) override {
        events.push_back(std::string(succeeded ? "bought " : "failed ") + sku);
        if (succeeded) confirmedWhenGranted.push_back(store ? store->confirmedTransactions.size() : 0);
        return grants;
    }
    bool OnIAPRestored(const std::string& sku) override {
        events.push_back("restored " + sku);
        return grants;
    }
    void OnIAPRestoreFinished() override { events.push_back("restore finished"); }
    bool IsGrantWaitingForSave(const std::string&) const override { return false; }

    bool grants = true;
    ScriptedPurchaseStore* store = nullptr;
    std::vector<std::string> events;
    std::vector<size_t> confirmedWhenGranted;  // confirmations the store had seen at each grant
};

const std::vector<IAPServiceItem> items = {
    {"sku_gold_1000", true}, {"sku_ship_1287", false}, {"sku_map", false}};

Product Gold() { return {"sku_gold_1000", "gp.gold", ProductType::Consumable, "0,99 €"}; }
Product ShipProduct() { return {"sku_ship_1287", "gp.ship", ProductType::NonConsumable, "4,99 €"}; }

struct Fixture {
    Fixture() {
        // The granted orders are kept in a store of the test's own.
        auto prefs = std::make_unique<PrefsStore>(tmp / "prefs.sqlite");
        prefs->Open();
        Prefs::UseStore(std::move(prefs));
        auto owned = std::make_unique<ScriptedPurchaseStore>();
        store = owned.get();
        store->catalogue = {Gold(), ShipProduct()};
        shop.store = store;
        service = std::make_unique<IAPService_Store>(std::move(owned));
        service->SetClock([this] { return now; });
    }
    void Start() { service->Init(&shop, items, "osx_", "", {}); }
    void Steps(int n = 4) {
        for (int i = 0; i < n; ++i) service->Step();
    }
    ~Fixture() { Prefs::Reset(); }
    iotest::TempDir tmp;
    LogCapture quiet;  // the catalogue mismatches these fixtures have on purpose
    float now = 100;
    ScriptedPurchaseStore* store = nullptr;
    RecordingShop shop;
    std::unique_ptr<IAPService_Store> service;
};

TEST(IAPServiceStoreTest, StartUpStates) {
    {
        Fixture f;
        f.Start();
        EXPECT_EQ(f.store->added.size(), 3u);
        EXPECT_EQ(f.store->added[1], (std::pair<std::string, ProductType>{"sku_ship_1287", ProductType::NonConsumable}));
        EXPECT_FALSE(f.service->IsInitialized()) << "connecting";
        f.Steps();
        EXPECT_TRUE(f.service->IsInitialized());
        EXPECT_TRUE(f.service->IsInitializedSuccess());
        EXPECT_EQ(f.service->GetRealPrice("sku_ship_1287"), "4,99 €");
        EXPECT_EQ(f.service->GetRealPrice("sku_map"), "?") << "an item the store did not return";
        // A product-fetch failure after a product list changes nothing; a purchases-fetch
        // failure turns the service to Failed, a later fetch back to Ready.
        f.store->Queue([](Store::PurchaseStoreEvents& e) { e.OnProductsFetchFailed("late"); });
        f.Steps(1);
        EXPECT_TRUE(f.service->IsInitializedSuccess());
        f.store->Queue([](Store::PurchaseStoreEvents& e) { e.OnPurchasesFetchFailed("offline"); });
        f.Steps(1);
        EXPECT_FALSE(f.service->IsInitializedSuccess());
        f.store->Queue([](Store::PurchaseStoreEvents& e) { e.OnPurchasesFetched({}); });
        f.Steps(1);
        EXPECT_TRUE(f.service->IsInitializedSuccess());
    }
    {
        // An empty product list still leads to the purchases fetch: Ready, every price "?",
        // and a purchase fails at once.
        Fixture f;
        f.store->catalogue.clear();
        LogCapture log;
        f.Start();
        f.Steps();
        EXPECT_EQ(f.store->purchaseFetches, 1);
        EXPECT_TRUE(f.service->IsInitializedSuccess());
        EXPECT_EQ(f.service->GetRealPrice("sku_gold_1000"), "?");
        EXPECT_EQ(log.errors.size(), 3u) << "every item logged as not fetched";
        f.service->PurchaseSku("sku_gold_1000");
        EXPECT_EQ(f.shop.events, (std::vector<std::string>{"failed sku_gold_1000"}));
        EXPECT_TRUE(f.service->PurchasesInFlight().empty());
    }
    {
        // A product fetch that fails first: Failed; buying fails at once.
        Fixture f;
        f.store->productsFailure = "ProductUnavailable";
        f.Start();
        f.Steps();
        EXPECT_TRUE(f.service->IsInitialized());
        EXPECT_FALSE(f.service->IsInitializedSuccess());
        f.service->PurchaseSku("sku_gold_1000");
        EXPECT_EQ(f.shop.events, (std::vector<std::string>{"failed sku_gold_1000"}));
    }
}

TEST(IAPServiceStoreTest, EachAnswerToAPurchase) {
    struct Case {
        const char* name;
        ScriptedPurchaseStore::Answer answer;
        std::vector<std::string> events;
        size_t confirmations;
    };
    const std::vector<Case> cases = {
        {"approved", ScriptedPurchaseStore::Answer::Approve, {"bought sku_gold_1000"}, 1},
        {"refused", ScriptedPurchaseStore::Answer::Refuse, {"failed sku_gold_1000"}, 0},
        {"deferred", ScriptedPurchaseStore::Answer::Defer, {}, 0},
        {"never answered", ScriptedPurchaseStore::Answer::Never, {}, 0},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.Start();
        f.Steps();
        f.store->nextAnswer = c.answer;
        f.service->PurchaseSku("sku_gold_1000");
        f.Steps();
        EXPECT_EQ(f.shop.events, c.events) << c.name;
        EXPECT_EQ(f.store->confirmedTransactions.size(), c.confirmations) << c.name;
    }
    // The grant comes before the confirmation.
    Fixture f;
    f.Start();
    f.Steps();
    f.service->PurchaseSku("sku_gold_1000");
    f.Steps();
    EXPECT_EQ(f.shop.confirmedWhenGranted, (std::vector<size_t>{0}));
    EXPECT_EQ(f.store->confirmedTransactions.size(), 1u);
}

TEST(IAPServiceStoreTest, DeferredLateAndSilentPurchases) {
    Fixture f;
    f.Start();
    f.Steps();
    // A deferred order approved later is delivered then.
    f.store->nextAnswer = ScriptedPurchaseStore::Answer::Defer;
    f.service->PurchaseSku("sku_ship_1287");
    f.Steps();
    EXPECT_TRUE(f.shop.events.empty());
    f.store->ApproveDeferred();
    f.Steps();
    EXPECT_EQ(f.shop.events, (std::vector<std::string>{"bought sku_ship_1287"}));
    EXPECT_EQ(f.store->confirmedTransactions.size(), 1u);

    // A purchase the store never answers frees the shop after the time-out.
    f.shop.events.clear();
    f.store->nextAnswer = ScriptedPurchaseStore::Answer::Never;
    f.service->PurchaseSku("sku_gold_1000");
    f.now += IAPService_Store::purchaseTimeoutSeconds - 1;
    f.Steps();
    EXPECT_TRUE(f.shop.events.empty());
    f.now += 2;
    f.Steps();
    EXPECT_EQ(f.shop.events, (std::vector<std::string>{"failed sku_gold_1000"}));
    EXPECT_TRUE(f.service->PurchasesInFlight().empty());

    // A product the store does not list fails at once instead of never.
    f.shop.events.clear();
    f.service->PurchaseSku("sku_map");
    EXPECT_EQ(f.shop.events, (std::vector<std::string>{"failed sku_map"}));
}

TEST(IAPServiceStoreTest, AnOrderIsConfirmedOnlyOnceTheShopTookIt) {
    Fixture f;
    f.Start();
    f.Steps();
    // The shop could not grant it: the order stays pending, nothing is consumed.
    f.shop.grants = false;
    f.service->PurchaseSku("sku_gold_1000");
    f.Steps();
    EXPECT_EQ(f.shop.events, (std::vector<std::string>{"bought sku_gold_1000"}));
    EXPECT_TRUE(f.store->confirmedTransactions.empty());
    ASSERT_EQ(f.store->pending.size(), 1u);

    // Approved while no shop listens: kept, and delivered when a shop attaches.
    f.service->SetCallbacks(nullptr);
    f.store->ApproveLater(Order{"T90", {ShipProduct()}, "", false});
    f.Steps();
    EXPECT_EQ(f.store->pending.size(), 2u);
    f.shop.grants = true;
    f.shop.events.clear();
    f.service->SetCallbacks(&f.shop);
    f.Steps();
    EXPECT_EQ(f.shop.events, (std::vector<std::string>{"bought sku_gold_1000", "bought sku_ship_1287"}));
    EXPECT_EQ(f.store->confirmedTransactions.size(), 2u);
    EXPECT_TRUE(f.store->pending.empty());

    // A two-product order: two results in cart order, one confirmation.
    f.shop.events.clear();
    f.store->ApproveLater(Order{"T91", {Gold(), ShipProduct()}, "", false});
    f.Steps();
    EXPECT_EQ(f.shop.events, (std::vector<std::string>{"bought sku_gold_1000", "bought sku_ship_1287"}));
    EXPECT_EQ(f.store->confirmedTransactions.size(), 3u);
}

TEST(IAPServiceStoreTest, AnOrderLeftPendingIsGrantedAtTheNextStart) {
    // On the fixture's own store: the granted orders it keeps must not come from (or go
    // to) the default store of an earlier run.
    Fixture f;
    f.store->catalogue = {Gold()};
    f.store->pending = {Order{"T7", {Gold()}, "", false}};
    f.Start();
    f.Steps();
    EXPECT_EQ(f.shop.events, (std::vector<std::string>{"bought sku_gold_1000"}));
    EXPECT_EQ(f.store->confirmedTransactions, (std::vector<std::string>{"T7"}));
}

TEST(IAPServiceStoreTest, Restores) {
    Fixture f;
    f.store->confirmed = {Order{"T1", {Gold()}, "", false}, Order{"T2", {ShipProduct()}, "", false}};
    f.Start();
    f.Steps();
    EXPECT_EQ(f.service->GetOwnedNonConsumables(), (std::vector<std::string>{"sku_ship_1287"}));
    EXPECT_TRUE(f.shop.events.empty()) << "the start-up's fetch restores nothing";

    // The non-consumables of confirmed orders come back, and the restore ends once.
    f.service->RestorePurchases();
    f.Steps();
    EXPECT_EQ(f.shop.events, (std::vector<std::string>{"restored sku_ship_1287", "restore finished"}));
    f.now += IAPService_Store::restoreTimeoutSeconds + 1;
    f.Steps();
    EXPECT_EQ(f.shop.events.size(), 2u) << "the late time-out calls nothing";

    // A purchase that completes during a restore is the purchase's result, not a restore;
    // an order the shop did not start is a restore.
    f.shop.events.clear();
    f.store->restoreReportsPurchases = false;
    f.store->nextAnswer = ScriptedPurchaseStore::Answer::Never;
    f.service->PurchaseSku("sku_gold_1000");
    f.service->RestorePurchases();
    f.store->ApproveLater(Order{"T3", {Gold()}, "", false});
    f.store->ApproveLater(Order{"T4", {Gold()}, "", false});
    f.Steps(1);
    EXPECT_EQ(f.shop.events, (std::vector<std::string>{"bought sku_gold_1000", "restored sku_gold_1000"}));
    // Its purchases never come: the restore ends on the first step 10 s after the store
    // confirmed the request.
    f.now += IAPService_Store::restoreTimeoutSeconds - 1;
    f.Steps();
    EXPECT_TRUE(f.service->IsRestoring());
    f.now += 2;
    f.Steps(1);
    EXPECT_FALSE(f.service->IsRestoring());
    EXPECT_EQ(f.shop.events.back(), "restore finished");

    // A restore request the store never confirms stays running.
    f.store->restoreCompletes = false;
    f.service->RestorePurchases();
    f.now += 60;
    f.Steps();
    EXPECT_TRUE(f.service->IsRestoring());
}

TEST(IAPServiceStoreTest, TheLogNamesNoTransaction) {
    Fixture f;
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    f.Start();
    IAPLog::testLog = true;
    f.Steps();
    f.service->PurchaseSku("sku_gold_1000");
    f.Steps();
    IAPLog::testLog = false;
    Log::RemoveSink(sink);
    ASSERT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("IAP:S: Purchased Product id=sku_gold_1000") != std::string::npos; }));
    for (const auto& line : lines) EXPECT_EQ(line.find("T1"), std::string::npos) << line;
}

TEST(IAPServiceStoreTest, DesktopBuildsServices) {
    // The desktop-store build: the dummy, ready at once, "?$", silent.
    Platform::steam = true;
    auto dummy = IAPServiceFactory::Instance();
    Platform::ResetForTests();
    ASSERT_NE(dynamic_cast<IAPService_Steam*>(dummy.get()), nullptr);
    RecordingShop shop;
    dummy->Init(&shop, items, "osx_", "", {});
    EXPECT_TRUE(dummy->IsInitialized());
    EXPECT_EQ(dummy->GetRealPrice("sku_gold_1000"), "?$");
    dummy->PurchaseSku("sku_gold_1000");
    dummy->RestorePurchases();
    EXPECT_TRUE(dummy->GetOwnedNonConsumables().empty());
    EXPECT_TRUE(shop.events.empty());

    // This desktop build has no store: the service ends its start-up failed, so the money
    // products show no price and a purchase fails at once.
    auto service = IAPServiceFactory::Instance();
    ASSERT_NE(dynamic_cast<IAPService_Store*>(service.get()), nullptr);
    service->Init(&shop, items, "osx_", "", {});
    for (int i = 0; i < 4; ++i) service->Step();
    EXPECT_TRUE(service->IsInitialized());
    EXPECT_FALSE(service->IsInitializedSuccess());
    EXPECT_EQ(service->GetRealPrice("sku_gold_1000"), "?");
    service->PurchaseSku("sku_gold_1000");
    EXPECT_EQ(shop.events, (std::vector<std::string>{"failed sku_gold_1000"}));
}

}  // namespace
