#pragma once
// The store service of a build that sells nothing through a store: initialised at once,
// every price "?$", nothing owned, and buying or restoring reports nothing.
#include "shop/IIAPService.h"

class IAPService_Dummy : public IIAPService {
public:
    void Init(IAPServiceCallbacks*, const std::vector<IAPServiceItem>&, const std::string&, const std::string&,
              const std::map<std::string, std::string>&) override {}
    void SetCallbacks(IAPServiceCallbacks*) override {}
    void Step() override {}
    bool IsInitialized() const override { return true; }
    bool IsInitializedSuccess() const override { return true; }
    void PurchaseSku(const std::string&) override {}
    std::string GetRealPrice(const std::string&) const override { return "?$"; }
    std::vector<std::string> GetOwnedNonConsumables() override { return {}; }
    void RestorePurchases() override {}
    void DeliverPendingAgain() override {}
};

// The desktop store build's service: the dummy, unchanged.
class IAPService_Steam : public IAPService_Dummy {};
