#pragma once
// What the store service tells the shop (implemented by the shop). A store order is
// confirmed to the store only once the shop has delivered it: the two delivering calls
// answer whether the goods were granted and saved, and an order they do not take stays
// pending at the store, to be delivered again later.
#include <string>

class IAPServiceCallbacks {
public:
    virtual ~IAPServiceCallbacks() = default;
    // A purchase of sku ended. With succeeded true: true when the product was granted
    // and saved (the order may then be confirmed). The answer to a failure is ignored.
    virtual bool OnIAPPurchaseResult(const std::string& sku, bool succeeded) = 0;
    // The non-consumable sku is owned and is to be granted again; true when granted and
    // saved (or already owned, so nothing is to be granted).
    virtual bool OnIAPRestored(const std::string& sku) = 0;
    // A restore that RestorePurchases started has ended, with or without results.
    virtual void OnIAPRestoreFinished() = 0;
    // A delivery of sku that was not taken was granted all the same and waits for its save.
    virtual bool IsGrantWaitingForSave(const std::string& sku) const = 0;
};
