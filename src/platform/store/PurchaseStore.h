#pragma once
// The platform's in-app purchase store as the game's store service sees it: a catalogue of
// products by id, a product fetch with local prices, the existing purchases (confirmed and
// pending orders), buying, confirming a pending order and restoring. Its events reach one
// receiver on the game thread, raised from Step. The desktop build has no store (its
// implementation answers that it has no products); tests script a store of their own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Store {

enum class ProductType { Consumable, NonConsumable };

struct Product {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
    std::string localPrice;  // as the store formats it
};

struct Order {
    std::string transactionId;
    std::vector<Product> cart;
    std::string failureReason;  // for failed purchases and confirmations
    bool failed = false;
};

struct Purchases {
    std::vector<Order> confirmed;
    std::vector<Order> pending;
};

// What the store tells its user; every event comes on the game thread.
class PurchaseStoreEvents {
public:
    virtual ~PurchaseStoreEvents() = default;
    virtual void OnStoreConnected() = 0;
    virtual void OnStoreDisconnected(const std::string& message) = 0;
    virtual void OnProductsFetched(const std::vector<Product>& products) = 0;
    virtual void OnProductsFetchFailed(const std::string& reason) = 0;
    virtual void OnPurchasesFetched(const Purchases& purchases) = 0;
    virtual void OnPurchasesFetchFailed(const std::string& message) = 0;
    virtual void OnPurchasePending(const Order& order) = 0;
    virtual void OnPurchaseConfirmed(const Order& order) = 0;
    virtual void OnPurchaseFailed(const Order& order) = 0;
    virtual void OnOrderDeferred(const Order& order) = 0;
};

class PurchaseStore {
public:
    using Completion = std::function<void(bool success, const std::string& error)>;
    virtual ~PurchaseStore() = default;

    // The back-end services with an environment name; false with the error when they
    // cannot start (the connection is still tried).
    virtual bool InitializeServices(const std::string& environment, std::string& error) = 0;
    virtual void SetEvents(PurchaseStoreEvents* events) = 0;
    virtual void AddProduct(const std::string& id, ProductType type) = 0;
    // Connects; done(success, error) on the game thread.
    virtual void Connect(Completion done) = 0;
    virtual void FetchProducts() = 0;
    virtual void FetchPurchases() = 0;
    // The fetched products (empty before a fetch).
    virtual std::vector<Product> GetProducts() const = 0;
    virtual Purchases GetPurchases() const = 0;
    virtual void Purchase(const Product& product) = 0;
    virtual void ConfirmOrder(const Order& order) = 0;
    virtual void RestoreTransactions(Completion done) = 0;
    // Raises the events that are due (game thread, once per frame).
    virtual void Step() = 0;
};

// The store of this platform: on the desktop there is none, and its product fetch fails.
std::unique_ptr<PurchaseStore> CreateSystemPurchaseStore();

}  // namespace Store
