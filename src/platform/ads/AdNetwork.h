#pragma once
// The platform's advertising network as the game's ads manager sees it: the user-consent
// steps, the network's start-up, loading, showing and releasing one ad of each format, and
// the banner's visibility. Load answers and ad events reach one receiver on the game
// thread, raised from Step. The desktop build has no network (its implementation answers
// that nothing can be requested or shown); tests script a network of their own.
#include <functional>
#include <string>
#include <vector>

namespace Ads {

enum class Format { Banner, Interstitial, Rewarded, RewardedInterstitial };

// What a shown (or showing) ad reports.
enum class AdEvent { Opened, Closed, FailedToShow, RewardEarned, Paid, Clicked, Impression };

// The consent information request: never tagged as under the age of consent; the debug
// devices and debug geography only for test runs (-1: none).
struct ConsentRequest {
    bool tagUnderAgeOfConsent = false;
    std::vector<std::string> testDevices;
    int debugGeography = -1;
};

class AdNetworkEvents {
public:
    virtual ~AdNetworkEvents() = default;
    // A load of the format was answered: an ad is held (true), or no fill or an error.
    virtual void OnAdLoaded(Format format, bool success, const std::string& error) = 0;
    virtual void OnAdEvent(Format format, AdEvent event, const std::string& info) = 0;
};

class AdNetwork {
public:
    using Done = std::function<void(bool success, const std::string& error)>;
    virtual ~AdNetwork() = default;

    virtual void SetEvents(AdNetworkEvents* events) = 0;
    // Consent: update the information, then the form when one is required; afterwards
    // whether ads may be requested at all. `done` is called from a later Step.
    virtual void UpdateConsentInfo(const ConsentRequest& request, Done done) = 0;
    virtual void LoadAndShowConsentFormIfRequired(Done done) = 0;
    virtual bool CanRequestAds() const = 0;
    // The consent form reopened on request (the settings' consent entry).
    virtual bool IsConsentFormAvailable() const = 0;
    virtual void ShowConsentForm(Done done) = 0;
    // Starts the network; `done` gets the adapters' status text, from a later Step.
    virtual void Initialize(const std::vector<std::string>& testDevices,
                            std::function<void(const std::string& status)> done) = 0;

    // Asks for one ad of the format from the ad unit; answered through OnAdLoaded.
    virtual void Load(Format format, const std::string& adUnitId) = 0;
    // A loaded ad of the format that may be shown now.
    virtual bool CanShow(Format format) const = 0;
    virtual void Show(Format format) = 0;
    // Drops the held ad of the format (a new one must be loaded).
    virtual void Release(Format format) = 0;
    // The banner, once loaded: shown or hidden, and placed at the bottom of the screen.
    virtual void SetBannerVisible(bool visible) = 0;
    virtual void PlaceBannerAtBottom() = 0;

    // Once per frame: raises the answers and events that have become due.
    virtual void Step() = 0;
};

}  // namespace Ads
