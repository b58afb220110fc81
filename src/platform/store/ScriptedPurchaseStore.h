#pragma once
// A purchase store driven by a script, for tests and scripted runs: it lists the products
// it is given, answers each purchase as told (approved into a pending order, deferred,
// refused, or never), keeps confirmed and pending orders as a real store does (a pending
// order stays until it is confirmed, and is reported again by the next purchases fetch),
// and raises its events on the next Step, in the order they became due.
#include <functional>

#include "platform/store/DueEvents.h"
#include "platform/store/PurchaseStore.h"

namespace Store {

class ScriptedPurchaseStore : public PurchaseStore {
public:
    enum class Answer { Approve, Defer, Refuse, Never };

    // ---- The script ----
    std::vector<Product> catalogue;          // what a product fetch returns
    std::string productsFailure;             // not empty: the product fetch fails with it
    std::string purchasesFailure;            // not empty: every purchases fetch fails with it
    std::string servicesFailure;             // not empty: the back-end services do not start
    bool connects = true;
    Answer nextAnswer = Answer::Approve;     // how the next purchases are answered
    bool restoreCompletes = true;            // false: the restore request is never confirmed
    bool restoreReportsPurchases = true;     // false: after the confirmation nothing follows
    std::vector<Order> confirmed;            // orders confirmed earlier (owned, restorable)
    std::vector<Order> pending;              // orders waiting for their confirmation

    // An order approved while the game was not running (or a deferred one approved now):
    // reported as pending at once.
    void ApproveLater(const Order& order);
    // Deferred orders approved by the store.
    void ApproveDeferred();
    // Raises `event` on the next Step (tests of event orders).
    void Queue(std::function<void(PurchaseStoreEvents&)> event);

    // ---- What the store was asked ----
    std::vector<std::string> purchaseRequests;  // product ids, in order
    std::vector<std::string> confirmedTransactions;
    int productFetches = 0, purchaseFetches = 0, restores = 0;

    bool InitializeServices(const std::string& environment, std::string& error) override;
    void SetEvents(PurchaseStoreEvents* receiver) override { events = receiver; }
    void AddProduct(const std::string& id, ProductType type) override;
    void Connect(Completion done) override;
    void FetchProducts() override;
    void FetchPurchases() override;
    std::vector<Product> GetProducts() const override { return fetched; }
    Purchases GetPurchases() const override { return {confirmed, pending}; }
    void Purchase(const Product& product) override;
    void ConfirmOrder(const Order& order) override;
    void RestoreTransactions(Completion done) override;
    void Step() override;

    std::vector<std::pair<std::string, ProductType>> added;  // AddProduct calls

private:
    Order NewOrder(const Product& product);
    void Due(std::function<void()> f) { due.Add(std::move(f)); }

    PurchaseStoreEvents* events = nullptr;
    std::vector<Product> fetched;
    std::vector<Order> deferred;
    DueEvents due;
    int nextTransaction = 1;
};

}  // namespace Store
