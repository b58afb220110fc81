#pragma once
// The store service over the platform's purchase store: connects, registers the
// catalogue, fetches the products with their local prices and the existing purchases,
// buys, delivers and confirms orders, and restores. An order is confirmed only after the
// shop has granted and saved it; an order that no shop takes stays pending at the store
// and is delivered again when a shop attaches or the purchases are fetched again. The
// orders granted and not yet confirmed are kept in the preferences (grantedOrdersKey),
// written together with the grant's save, so that an order the store delivers again after
// the game was killed before its confirmation is confirmed without a second grant. A
// purchase that the store never answers is reported failed after purchaseTimeoutSeconds.
// Transaction ids are never written to the log. Game thread only.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/store/PurchaseStore.h"
#include "shop/IIAPService.h"

class IAPService_Store : public IIAPService, private Store::PurchaseStoreEvents {
public:
    static constexpr float restoreTimeoutSeconds = 10;
    static constexpr float purchaseTimeoutSeconds = 60;
    static constexpr const char* grantedOrdersKey = "IAP_GrantedOrders";

    explicit IAPService_Store(std::unique_ptr<Store::PurchaseStore> store);
    ~IAPService_Store() override;

    void Init(IAPServiceCallbacks* callbacks, const std::vector<IAPServiceItem>& items, const std::string& osx_prefix,
              const std::string& ios_prefix,
              const std::map<std::string, std::string>& storeSpecificIdsOverrides) override;
    void SetCallbacks(IAPServiceCallbacks* callbacks) override;
    void Step() override;
    bool IsInitialized() const override { return initialized; }
    bool IsInitializedSuccess() const override { return initializedSuccess; }
    void PurchaseSku(const std::string& sku) override;
    std::string GetRealPrice(const std::string& sku) const override;
    std::vector<std::string> GetOwnedNonConsumables() override;
    void RestorePurchases() override;
    void DeliverPendingAgain() override { redeliverPending = true; }

    bool IsRestoring() const { return restoringPurchases; }
    Store::PurchaseStore* GetStore() const { return store.get(); }
    // The unscaled clock in seconds (the engine's unless a test sets its own).
    void SetClock(std::function<float()> now) { clock = std::move(now); }
    // The purchases started and not answered yet.
    std::vector<std::string> PurchasesInFlight() const;

private:
    // The store's events.
    void OnStoreConnected() override;
    void OnStoreDisconnected(const std::string& message) override;
    void OnProductsFetched(const std::vector<Store::Product>& products) override;
    void OnProductsFetchFailed(const std::string& reason) override;
    void OnPurchasesFetched(const Store::Purchases& purchases) override;
    void OnPurchasesFetchFailed(const std::string& message) override;
    void OnPurchasePending(const Store::Order& order) override;
    void OnPurchaseConfirmed(const Store::Order& order) override;
    void OnPurchaseFailed(const Store::Order& order) override;
    void OnOrderDeferred(const Store::Order& order) override;

    void Log(const std::string& line) const;
    const Store::Product* FindProduct(const std::string& sku) const;
    // Hands every product of a pending order to the shop; confirms the order when the shop
    // took all of them.
    void DeliverPending(const Store::Order& order);
    void FinishRestore();
    // The products of orders granted and saved whose confirmation is not known to have
    // reached the store ("transaction|cart index", blank-separated in the preferences).
    static std::set<std::string> GrantedOrders();
    static void SetGrantedOrders(const std::set<std::string>& marks);
    void ReportPurchase(const std::string& sku, bool succeeded);

    std::unique_ptr<Store::PurchaseStore> store;
    IAPServiceCallbacks* callbacks = nullptr;
    bool initialized = false;
    bool initializedSuccess = false;
    bool restoringPurchases = false;
    bool productsFetched = false;
    float waitExistingPurchasesFetchedStartTime = 0;
    std::vector<IAPServiceItem> items;
    std::vector<Store::Product> products;
    std::map<std::string, float> inFlight;  // sku -> when its purchase started
    // Products of pending orders the shop took ("transaction|cart index"), until the order
    // is confirmed: never granted twice.
    std::set<std::string> delivered;
    // The granted orders as the preferences hold them, kept here so that a grant does not
    // read them back.
    std::set<std::string> granted;
    // The granted orders stored by an earlier run (read when the service starts).
    std::set<std::string> grantedBeforeStart;
    bool redeliverPending = false;  // a shop attached or asked: hand it the orders left pending
    std::function<float()> clock;
};
