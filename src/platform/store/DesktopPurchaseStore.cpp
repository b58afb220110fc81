// DesktopPurchaseStore: the store of a build that has none.
#include "platform/store/DesktopPurchaseStore.h"

namespace Store {

std::unique_ptr<PurchaseStore> CreateSystemPurchaseStore() { return std::make_unique<DesktopPurchaseStore>(); }

bool DesktopPurchaseStore::InitializeServices(const std::string&, std::string&) { return true; }

// The queued closure holds its own copy of `done`, so nothing is called back inside Connect
// itself; when Step raises it, the receiver hears of the connection before `done` runs.
void DesktopPurchaseStore::Connect(Completion done) {
    due.Add([this, done] {
        if (events) events->OnStoreConnected();
        if (done) done(true, std::string());
    });
}

void DesktopPurchaseStore::FetchProducts() {
    due.Add([this] {
        // `events` is read when the event is raised, so a receiver set after the request still
        // gets the answer.
        if (events) events->OnProductsFetchFailed(noStore);
    });
}

void DesktopPurchaseStore::FetchPurchases() {
    due.Add([this] {
        if (events) events->OnPurchasesFetchFailed(noStore);
    });
}

void DesktopPurchaseStore::Purchase(const Product& product) {
    // The product is copied into the closure because the caller's reference may be gone by the
    // time Step runs.
    due.Add([this, product] {
        Order order;
        order.cart = {product};
        order.failed = true;
        order.failureReason = noStore;
        if (events) events->OnPurchaseFailed(order);
    });
}

void DesktopPurchaseStore::RestoreTransactions(Completion done) {
    due.Add([done] {
        if (done) done(false, noStore);
    });
}

void DesktopPurchaseStore::Step() { due.RaiseDue(); }

}  // namespace Store
