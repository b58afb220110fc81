#pragma once
// The advertising network of a build without one: consent is not needed, no ad may be
// requested, every load fails and nothing can be shown, so no reward is ever granted for
// an ad.
#include "platform/ads/AdNetwork.h"
#include "platform/store/DueEvents.h"

namespace Ads {

class DesktopAdNetwork : public AdNetwork {
public:
    static constexpr const char* noNetwork = "no advertising network on this platform";

    void SetEvents(AdNetworkEvents* receiver) override { events = receiver; }
    void UpdateConsentInfo(const ConsentRequest&, Done done) override;
    void LoadAndShowConsentFormIfRequired(Done done) override;
    bool CanRequestAds() const override { return false; }
    bool IsConsentFormAvailable() const override { return false; }
    void ShowConsentForm(Done done) override;
    void Initialize(const std::vector<std::string>&, std::function<void(const std::string&)> done) override;
    void Load(Format format, const std::string& adUnitId) override;
    bool CanShow(Format) const override { return false; }
    void Show(Format format) override;
    void Release(Format) override {}
    void SetBannerVisible(bool) override {}
    void PlaceBannerAtBottom() override {}
    void Step() override { due.RaiseDue(); }

private:
    AdNetworkEvents* events = nullptr;
    Store::DueEvents due;
};

}  // namespace Ads
