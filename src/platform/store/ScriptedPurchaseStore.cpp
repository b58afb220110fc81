// ScriptedPurchaseStore: orders and events as the script says.
#include "platform/store/ScriptedPurchaseStore.h"

#include <algorithm>

namespace Store {

bool ScriptedPurchaseStore::InitializeServices(const std::string&, std::string& error) {
    // Written on success too, which clears any text the caller had in `error`.
    error = servicesFailure;
    return servicesFailure.empty();
}

void ScriptedPurchaseStore::AddProduct(const std::string& id, ProductType type) { added.emplace_back(id, type); }

void ScriptedPurchaseStore::Connect(Completion done) {
    Due([this, done] {
        if (connects && events) events->OnStoreConnected();
        if (done) done(connects, connects ? std::string() : std::string("cannot connect"));
    });
}

void ScriptedPurchaseStore::FetchProducts() {
    ++productFetches;
    Due([this] {
        if (!events) return;
        if (!productsFailure.empty()) return events->OnProductsFetchFailed(productsFailure);
        // The catalogue is read at the Step, not at the request, so script changes made in between
        // count. After a failed fetch GetProducts still returns the earlier list.
        fetched = catalogue;
        events->OnProductsFetched(fetched);
    });
}

void ScriptedPurchaseStore::FetchPurchases() {
    ++purchaseFetches;
    Due([this] {
        if (!events) return;
        if (!purchasesFailure.empty()) return events->OnPurchasesFetchFailed(purchasesFailure);
        events->OnPurchasesFetched(GetPurchases());
    });
}

Order ScriptedPurchaseStore::NewOrder(const Product& product) {
    Order order;
    // Each purchase uses up a number, whatever its answer: if the first is refused, the next
    // approved one is "T2".
    order.transactionId = "T" + std::to_string(nextTransaction++);
    order.cart = {product};
    return order;
}

void ScriptedPurchaseStore::Purchase(const Product& product) {
    purchaseRequests.push_back(product.id);
    Order order = NewOrder(product);
    switch (nextAnswer) {
        case Answer::Approve:
            // The order is pending at once, while its event waits for the Step, so GetPurchases
            // can show it before the receiver has heard of it.
            pending.push_back(order);
            Due([this, order] {
                if (events) events->OnPurchasePending(order);
            });
            break;
        case Answer::Defer:
            deferred.push_back(order);
            Due([this, order] {
                if (events) events->OnOrderDeferred(order);
            });
            break;
        case Answer::Refuse:
            order.failed = true;
            order.failureReason = "UserCancelled";
            Due([this, order] {
                if (events) events->OnPurchaseFailed(order);
            });
            break;
        case Answer::Never:
            break;
    }
}

void ScriptedPurchaseStore::ApproveLater(const Order& order) {
    pending.push_back(order);
    Due([this, order] {
        if (events) events->OnPurchasePending(order);
    });
}

void ScriptedPurchaseStore::ApproveDeferred() {
    // ApproveLater copies each order into `pending` and does not touch `deferred`, so the loop is
    // safe and the list can be emptied afterwards.
    for (const Order& order : deferred) ApproveLater(order);
    deferred.clear();
}

void ScriptedPurchaseStore::Queue(std::function<void(PurchaseStoreEvents&)> event) {
    Due([this, event] {
        if (events) event(*events);
    });
}

void ScriptedPurchaseStore::ConfirmOrder(const Order& order) {
    auto it = std::find_if(pending.begin(), pending.end(),
                           [&](const Order& o) { return o.transactionId == order.transactionId; });
    // An order that is not pending is ignored without an event, so confirming the same transaction
    // twice counts once.
    if (it == pending.end()) return;
    confirmedTransactions.push_back(order.transactionId);
    // Keeps the store's own copy of the order, not the caller's, and must come before the erase,
    // which invalidates `it`.
    confirmed.push_back(*it);
    pending.erase(it);
    Due([this, order] {
        if (events) events->OnPurchaseConfirmed(order);
    });
}

void ScriptedPurchaseStore::RestoreTransactions(Completion done) {
    ++restores;
    // This flag is read at the request, but `restoreReportsPurchases` only at the Step. The
    // request is counted either way.
    if (!restoreCompletes) return;
    Due([this, done] {
        if (done) done(true, std::string());
        if (restoreReportsPurchases && events) events->OnPurchasesFetched(GetPurchases());
    });
}

void ScriptedPurchaseStore::Step() { due.RaiseDue(); }

}  // namespace Store
