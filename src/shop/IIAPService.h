#pragma once
// The shop's one door to the platform's purchase store: start-up with the catalogue,
// per-frame step, prices, buying, owned non-consumables and restoring. The results come
// back through IAPServiceCallbacks. IAPServiceFactory makes the adapter of the build.
#include <map>
#include <string>
#include <vector>

#include "shop/IAPServiceItem.h"

class IAPServiceCallbacks;

class IIAPService {
public:
    virtual ~IIAPService() = default;
    virtual void Init(IAPServiceCallbacks* callbacks, const std::vector<IAPServiceItem>& items,
                      const std::string& osx_prefix, const std::string& ios_prefix,
                      const std::map<std::string, std::string>& storeSpecificIdsOverrides) = 0;
    // Replaces the receiver of the callbacks; null detaches it.
    virtual void SetCallbacks(IAPServiceCallbacks* callbacks) = 0;
    // Once per frame, by the shop.
    virtual void Step() = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsInitializedSuccess() const = 0;
    virtual void PurchaseSku(const std::string& sku) = 0;
    // The price text to show, in the store's local currency and format.
    virtual std::string GetRealPrice(const std::string& sku) const = 0;
    virtual std::vector<std::string> GetOwnedNonConsumables() = 0;
    virtual void RestorePurchases() = 0;
    // Hands the orders left pending to the receiver again, at the next step.
    virtual void DeliverPendingAgain() = 0;
};
