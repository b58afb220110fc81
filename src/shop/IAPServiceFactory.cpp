// IAPServiceFactory: the adapter of the build.
#include "shop/IAPServiceFactory.h"

#include "frame/Platform.h"
#include "platform/store/PurchaseStore.h"
#include "shop/IAPService_Dummy.h"
#include "shop/IAPService_Store.h"

std::unique_ptr<IIAPService> IAPServiceFactory::Instance() {
    if (Platform::steam) return std::make_unique<IAPService_Steam>();
    return std::make_unique<IAPService_Store>(Store::CreateSystemPurchaseStore());
}
