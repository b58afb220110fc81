// IAPServiceFactory: the adapter of the build.
#include "shop/IAPServiceFactory.h"

#include "frame/Platform.h"
#include "platform/store/PurchaseStore.h"
#include "shop/IAPService_Dummy.h"
#include "shop/IAPService_Store.h"
#include "shop/IAPTestStore.h"

// Picks the store service by build first and by the developer's settings second: a Steam build
// returns before the test store is considered, and the system's purchase store is what remains.
std::unique_ptr<IIAPService> IAPServiceFactory::Instance() {
    if (Platform::steam) return std::make_unique<IAPService_Steam>();
    if (std::unique_ptr<Store::PurchaseStore> test = IAPTestStore::FromDevMode())
        return std::make_unique<IAPService_Store>(std::move(test));
    return std::make_unique<IAPService_Store>(Store::CreateSystemPurchaseStore());
}
