#pragma once
// The purchase store of a desktop build without a store: it connects, then answers every
// product and purchase fetch with a failure, so money products are unavailable while
// gold-priced products (which need no store) go on working.
#include <functional>

#include "platform/store/DueEvents.h"
#include "platform/store/PurchaseStore.h"

namespace Store {

class DesktopPurchaseStore : public PurchaseStore {
public:
    static constexpr const char* noStore = "no purchase store on this platform";

    bool InitializeServices(const std::string& environment, std::string& error) override;
    void SetEvents(PurchaseStoreEvents* receiver) override { events = receiver; }
    void AddProduct(const std::string&, ProductType) override {}
    void Connect(Completion done) override;
    void FetchProducts() override;
    void FetchPurchases() override;
    std::vector<Product> GetProducts() const override { return {}; }
    Purchases GetPurchases() const override { return {}; }
    void Purchase(const Product& product) override;
    void ConfirmOrder(const Order&) override {}
    void RestoreTransactions(Completion done) override;
    void Step() override;

private:
    PurchaseStoreEvents* events = nullptr;
    DueEvents due;
};

}  // namespace Store
