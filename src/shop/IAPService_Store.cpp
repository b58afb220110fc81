// IAPService_Store: start-up, purchases, delivery and restore over the purchase store.
#include "shop/IAPService_Store.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "shop/IAPLog.h"
#include "shop/IAPServiceCallbacks.h"

namespace {

// Turns the purchase store's events into answers for the shop. Init connects, a successful
// connection fetches the products, and their arrival fetches the existing purchases, which ends
// start-up. Pending orders from that fetch, from a live purchase or from a redelivery in Step all
// pass through DeliverPending, which grants through the callbacks and then confirms. Three sets of
// marks keep a product from being granted twice: those taken in this run, those mirrored in the
// preferences and those left by an earlier run. Step has to be called regularly, since it drives
// the store, the redelivery and both timeouts.
const char* TypeName(Store::ProductType type) {
    return type == Store::ProductType::Consumable ? "Consumable" : "NonConsumable";
}

std::string Bool(bool b) { return b ? "True" : "False"; }

}  // namespace

IAPService_Store::IAPService_Store(std::unique_ptr<Store::PurchaseStore> purchaseStore)
    : store(std::move(purchaseStore)), clock([] { return Time::unscaledTime(); }) {}

// Detaches this object first, so that a store raising an event during its own destruction cannot
// reach a service that is already being torn down.
IAPService_Store::~IAPService_Store() {
    if (store) store->SetEvents(nullptr);
}

void IAPService_Store::Log(const std::string& line) const { IAPLog::Log("IAP:S: " + line); }

void IAPService_Store::Init(IAPServiceCallbacks* receiver, const std::vector<IAPServiceItem>& catalogue,
                            const std::string&, const std::string&, const std::map<std::string, std::string>&) {
    IAPLog::Init();
    callbacks = receiver;
    items = catalogue;
    // Two copies with different fates: granted grows and shrinks with the orders of this run and
    // is written back, while grantedBeforeStart only shrinks. DeliverPending skips the grant only
    // for marks of the second set, because a mark made in this run may belong to a grant that has
    // not been saved yet.
    granted = GrantedOrders();
    grantedBeforeStart = granted;
    // The receiver and the catalogue are in place before Connect, so an event or answer that comes
    // during the call already finds them.
    store->SetEvents(this);
    for (const IAPServiceItem& item : items)
        store->AddProduct(item.sku, item.consumable ? Store::ProductType::Consumable : Store::ProductType::NonConsumable);
    std::string error;
    // A failure here is only logged; the connection is attempted all the same.
    if (!store->InitializeServices("production", error)) Log("ConnectToStore services exception " + error);
    Log("ConnectToStore start");
    store->Connect([this](bool success, const std::string& connectError) {
        if (!success) {
            // No retry: the service stays connecting and the shop's own wait decides.
            Log("ConnectToStore exception " + connectError);
            ::Log::Error("IAP:S: ConnectToStore exception " + connectError);
            return;
        }
        Log("ConnectToStore end");
        Log("FetchInitialProducts");
        store->FetchProducts();
    });
}

void IAPService_Store::SetCallbacks(IAPServiceCallbacks* receiver) {
    Log("SetCallbacks");
    callbacks = receiver;
    // The orders are handed over at the next Step, not from inside this call, so the shop is not
    // called back while it is still attaching. Detaching with null leaves a request already made
    // standing until a receiver is there again.
    if (callbacks) redeliverPending = true;
}

void IAPService_Store::OnStoreConnected() { Log("OnStoreConnected"); }

void IAPService_Store::OnStoreDisconnected(const std::string& message) {
    Log("OnStoreDisconnected description=" + message);
}

void IAPService_Store::OnProductsFetched(const std::vector<Store::Product>& fetched) {
    Log("OnInitialProductsFetched products.Count=" + std::to_string(fetched.size()));
    // Remembered for OnProductsFetchFailed: once products have arrived, a later failed fetch no
    // longer changes the start-up result.
    if (!fetched.empty()) productsFetched = true;
    products = fetched;
    // One flag per registered item, so each item is matched by one product at most. With a single
    // item "a" and two fetched products "a", the first takes the item and the second is logged as
    // unknown.
    std::vector<bool> found(items.size(), false);
    for (const Store::Product& product : fetched) {
        Log("Fetched id=" + product.id + " price=" + product.localPrice);
        bool known = false;
        for (size_t i = 0; i < items.size() && !known; ++i) {
            if (found[i] || items[i].sku != product.id) continue;
            found[i] = known = true;
        }
        if (!known) {
            Log("Fetched unknown item id=" + product.id);
            ::Log::Error("IAP:S: Fetched unknown item id=" + product.id);
        }
    }
    // Items the store did not return are only logged. FindProduct will not find them, so buying
    // one fails at once and its price reads "?".
    for (size_t i = 0; i < items.size(); ++i) {
        if (found[i]) continue;
        Log("Not fetched item sku=" + items[i].sku);
        ::Log::Error("IAP:S: Not fetched item sku=" + items[i].sku);
    }
    Log("FetchExistingPurchases");
    // Start-up is not over yet: initialized is set only when the purchases have arrived or their
    // fetch has failed.
    store->FetchPurchases();
}

void IAPService_Store::OnProductsFetchFailed(const std::string& reason) {
    Log("OnInitialProductsFetchFailed reason=" + reason);
    // A failure after an earlier fetch that brought products is ignored. Otherwise start-up ends
    // here as finished but unsuccessful, and PurchaseSku answers every request with a failure.
    if (productsFetched) return;
    initialized = true;
    initializedSuccess = false;
}

void IAPService_Store::OnPurchasesFetched(const Store::Purchases& purchases) {
    Log("OnExistingPurchasesFetched restoringPurchases=" + Bool(restoringPurchases));
    for (const Store::Order& order : purchases.confirmed) {
        for (const Store::Product& product : order.cart) {
            Log("OnExistingPurchasesFetched id=" + product.id + " type=" + TypeName(product.type));
            // Consumables are passed over, since a confirmed one has already been granted. The
            // answer is not needed here: the order is confirmed, so nothing is left to hold back.
            if (restoringPurchases && product.type == Store::ProductType::NonConsumable && callbacks)
                callbacks->OnIAPRestored(product.id);
        }
    }
    // Set before the pending orders are delivered, so that a shop asking from inside its callback
    // sees the service as ready.
    initialized = true;
    initializedSuccess = true;
    // Orders approved while nobody could take them (an earlier run, or no shop) come now.
    for (const Store::Order& order : purchases.pending) DeliverPending(order);
    // Comes last because DeliverPending still reads restoringPurchases to choose the callback, and
    // because the shop should hear the end of the restore after its results.
    if (restoringPurchases) FinishRestore();
}

void IAPService_Store::OnPurchasesFetchFailed(const std::string& message) {
    Log("OnExistingPurchasesFetchFailed message=" + message);
    initialized = true;
    initializedSuccess = false;
    if (restoringPurchases) FinishRestore();
}

void IAPService_Store::ReportPurchase(const std::string& sku, bool succeeded) {
    if (callbacks) callbacks->OnIAPPurchaseResult(sku, succeeded);
}

void IAPService_Store::PurchaseSku(const std::string& sku) {
    Log("PurchaseSku sku=" + sku);
    // Also covers the time before start-up has ended, as the flag starts out false.
    if (!initializedSuccess) {
        Log("PurchaseSku sku !initializedSuccess -> failed");
        ReportPurchase(sku, false);
        return;
    }
    Log("InitiatePurchase id=" + sku);
    const Store::Product* product = FindProduct(sku);
    if (!product) {
        // Nothing would ever answer: the shop hears the failure at once.
        Log("InitiatePurchase product not found id=" + sku);
        ReportPurchase(sku, false);
        return;
    }
    // Recorded before the call, so that an answer arriving during Purchase finds the entry to
    // erase. Buying the same sku again while it is open restarts its time.
    inFlight[sku] = clock();
    store->Purchase(*product);
}

// The pointer leads into products and holds only until the next fetch replaces that list; use it
// at once and do not store it.
const Store::Product* IAPService_Store::FindProduct(const std::string& sku) const {
    for (const Store::Product& product : products)
        if (product.id == sku) return &product;
    return nullptr;
}

void IAPService_Store::OnPurchasePending(const Store::Order& order) {
    Log("OnPurchasePending");
    DeliverPending(order);
}

void IAPService_Store::DeliverPending(const Store::Order& order) {
    // Returning without a confirmation leaves the order at the store; SetCallbacks with a receiver
    // asks for it again.
    if (!callbacks) {
        Log("OnPurchasePending: no shop listens, the order stays pending");
        return;
    }
    bool all = true;
    for (size_t i = 0; i < order.cart.size(); ++i) {
        const Store::Product& product = order.cart[i];
        // The cart index tells apart the products of one order. The first two of order "T-1" get
        // "T-1|0" and "T-1|1", so if only the first is taken, the next delivery skips it and
        // offers the second alone.
        const std::string mark = order.transactionId + "|" + std::to_string(i);
        if (delivered.count(mark)) continue;  // taken before; only the confirmation is missing
        if (grantedBeforeStart.count(mark)) {
            // Granted and saved by an earlier run that ended before the confirmation.
            Log("Purchased Product id=" + product.id + " granted before the restart, not granted again");
            // Closes a purchase of this product that may be waiting, or Step would later report it
            // as failed.
            inFlight.erase(product.id);
            delivered.insert(mark);
            continue;
        }
        Log("Purchased Product id=" + product.id + " type=" + TypeName(product.type));
        // Marked before the grant, so that the grant's save writes the mark with it.
        granted.insert(mark);
        SetGrantedOrders(granted);
        // A purchase the shop is waiting for is its result, also while a restore runs.
        const bool awaited = inFlight.erase(product.id) > 0;
        const bool took = restoringPurchases && !awaited ? callbacks->OnIAPRestored(product.id)
                                                         : callbacks->OnIAPPurchaseResult(product.id, true);
        if (took) {
            delivered.insert(mark);
            continue;
        }
        all = false;
        // When the grant is merely waiting for its save, the mark stays, so that the save which
        // writes the grant writes the mark too. The product is still missing from delivered, so
        // the order is not confirmed and will be offered again.
        if (!callbacks->IsGrantWaitingForSave(product.id)) {
            granted.erase(mark);  // nothing was granted
            SetGrantedOrders(granted);
        }
    }
    if (!all) {
        Log("OnPurchasePending: not every product was granted, the order stays pending");
        return;
    }
    // Writes the marks before the confirmation goes out: if the game ends between the two, the
    // next run finds them and confirms without granting.
    if (!Prefs::Save()) Log("OnPurchasePending: the granted orders could not be written");
    Log("ConfirmOrder");
    store->ConfirmOrder(order);
}

std::set<std::string> IAPService_Store::GrantedOrders() {
    std::set<std::string> marks;
    const std::string text = Prefs::GetString(grantedOrdersKey, "");
    // Splits at blanks and skips empty pieces. For "a|0 b|0" the first piece ends at 3 and the
    // search goes on at 4; the second ends at the text's size, 7, which sets the position to 8 and
    // ends the loop.
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) marks.insert(text.substr(at, end - at));
        at = end + 1;
    }
    return marks;
}

// Changes only the stored value and does not save; DeliverPending or some other save writes it to
// disk. With no marks left the key is removed instead of holding an empty text.
void IAPService_Store::SetGrantedOrders(const std::set<std::string>& marks) {
    std::string text;
    for (const std::string& mark : marks) text += (text.empty() ? "" : " ") + mark;
    if (text.empty()) Prefs::DeleteKey(grantedOrdersKey);
    else Prefs::SetString(grantedOrdersKey, text);
}

void IAPService_Store::OnPurchaseConfirmed(const Store::Order& order) {
    Log("OnPurchaseConfirmed");
    // The marks are kept on a failed confirmation. If the store delivers the order again, each
    // product is found in delivered and only the confirmation is repeated.
    if (order.failed) {
        Log("OnConfirmationFailed reason=" + order.failureReason);
        for (const Store::Product& product : order.cart) Log("OnConfirmationFailed id=" + product.id);
        return;
    }
    for (size_t i = 0; i < order.cart.size(); ++i) {
        grantedBeforeStart.erase(order.transactionId + "|" + std::to_string(i));
        Log("OnPurchaseConfirmed id=" + order.cart[i].id + " type=" + TypeName(order.cart[i].type));
        delivered.erase(order.transactionId + "|" + std::to_string(i));
        granted.erase(order.transactionId + "|" + std::to_string(i));
    }
    // Written with the next save: a mark left on disk for a confirmed order is never
    // matched again, as the store does not deliver a confirmed order.
    SetGrantedOrders(granted);
}

void IAPService_Store::OnPurchaseFailed(const Store::Order& order) {
    Log("OnPurchaseFailed reason=" + order.failureReason);
    for (const Store::Product& product : order.cart) {
        Log("OnPurchaseFailed id=" + product.id);
        // Erased before the shop is told, so that the timeout in Step cannot report the same
        // failure a second time and a new purchase started from the callback keeps its own entry.
        inFlight.erase(product.id);
        ReportPurchase(product.id, false);
    }
}

// A deferred order is neither granted nor refused yet, so nothing is reported. Its inFlight entry
// stays and Step reports a failure when its time runs out; a later approval still arrives through
// OnPurchasePending.
void IAPService_Store::OnOrderDeferred(const Store::Order& order) {
    Log("OnOrderDeferred");
    for (const Store::Product& product : order.cart) Log("OnOrderDeferred id=" + product.id);
}

void IAPService_Store::RestorePurchases() {
    Log("RestorePurchases");
    restoringPurchases = true;
    store->RestoreTransactions([this](bool success, const std::string& error) {
        Log("OnTransactionsRestored success=" + Bool(success) + " error=" + error);
        // Starts the wait for the purchases that should follow, whether or not the store reported
        // success. It is skipped if they came first and already ended the restore. Zero means "not
        // waiting", so a clock reading of 0 is raised to a tiny positive value.
        if (restoringPurchases) waitExistingPurchasesFetchedStartTime = std::max(clock(), 1e-6f);
    });
}

// The flag is cleared before the callback, so the shop may start another restore from inside it.
void IAPService_Store::FinishRestore() {
    restoringPurchases = false;
    if (callbacks) callbacks->OnIAPRestoreFinished();
}

void IAPService_Store::Step() {
    // The store goes first, so that an answer arriving in this frame counts before the timeouts
    // below are checked.
    store->Step();
    if (redeliverPending && callbacks) {
        // Cleared before the deliveries, so that a request made from a callback during them is
        // kept for the next step.
        redeliverPending = false;
        for (const Store::Order& order : store->GetPurchases().pending) DeliverPending(order);
    }
    const float now = clock();
    // With a start at 5 seconds the wait still holds at 15 and ends just after it.
    if (waitExistingPurchasesFetchedStartTime > 0 && now - waitExistingPurchasesFetchedStartTime > restoreTimeoutSeconds) {
        Log("Step: waitExistingPurchasesFetched timeout");
        waitExistingPurchasesFetchedStartTime = 0;
        if (restoringPurchases) FinishRestore();
    }
    for (auto it = inFlight.begin(); it != inFlight.end();) {
        // A purchase started at 100 seconds is still open at 160 and fails at the first step after
        // that. An approval that comes later is still delivered, because DeliverPending does not
        // need the entry.
        if (now - it->second <= purchaseTimeoutSeconds) {
            ++it;
            continue;
        }
        // The sku is copied and the entry erased before the report. The shop may buy again from
        // the callback, and inserting into a map leaves the iterator to the next entry valid.
        const std::string sku = it->first;
        it = inFlight.erase(it);
        Log("PurchaseSku timeout id=" + sku);
        ReportPurchase(sku, false);
    }
}

std::string IAPService_Store::GetRealPrice(const std::string& sku) const {
    const Store::Product* product = FindProduct(sku);
    return product ? product->localPrice : "?";
}

// Reads the store's current confirmed orders, not a list kept here. An id found in several orders
// is returned several times.
std::vector<std::string> IAPService_Store::GetOwnedNonConsumables() {
    std::vector<std::string> ids;
    for (const Store::Order& order : store->GetPurchases().confirmed)
        for (const Store::Product& product : order.cart)
            if (product.type == Store::ProductType::NonConsumable) ids.push_back(product.id);
    std::string joined;
    for (const auto& id : ids) joined += (joined.empty() ? "" : ", ") + id;
    Log("GetOwnedNonConsumables: cnt=" + std::to_string(ids.size()) + " ids=" + joined);
    return ids;
}

// The skus come in alphabetical order, that of the map, not in the order the purchases began.
std::vector<std::string> IAPService_Store::PurchasesInFlight() const {
    std::vector<std::string> skus;
    for (const auto& [sku, at] : inFlight) skus.push_back(sku);
    return skus;
}
