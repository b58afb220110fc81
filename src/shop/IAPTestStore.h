#pragma once
// The developer's test store: with "IAP_testStore" in the dev_mode file the shop talks to
// a scripted purchase store instead of the platform's, so that buying, pending orders and
// restoring can be tried on a machine without a store. Never switched on by the
// downloaded configuration. Settings (dev_mode file):
//   IAP_testStore = 1                    every registered product, at its dollar price
//   IAP_testStoreAnswer = approve|defer|refuse|never   how purchases are answered
//   IAP_testStorePending = sku ...       orders approved while the game was not running
//   IAP_testStoreOwned = sku ...         orders confirmed in earlier runs (restorable)
#include <memory>

namespace Store {
class PurchaseStore;
}

class IAPTestStore {
public:
    // The scripted store of the dev_mode settings, or none when they do not ask for it.
    static std::unique_ptr<Store::PurchaseStore> FromDevMode();
};
