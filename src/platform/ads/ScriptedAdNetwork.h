#pragma once
// An advertising network driven by a script, for tests and scripted runs: consent answers,
// whether ads may be requested, load answers (filled, no fill, or never) after a number of
// steps, and what the user does with a shown ad (earns the reward, closes it, in either
// order, or the ad fails to show). Everything is raised on a later Step, in the order it
// became due, as a real network's events reach the game thread.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/store/DueEvents.h"

namespace Ads {

class ScriptedAdNetwork : public AdNetwork {
public:
    enum class LoadAnswer { Fill, NoFill, Never };

    // ---- The script ----
    std::string consentInfoError;     // not empty: the consent information update fails
    std::string consentFormError;     // not empty: the consent form fails
    bool canRequestAds = true;        // the user's consent allows ads
    bool consentFormAvailable = true;
    std::map<Format, LoadAnswer> answers;  // by format; Fill when absent
    int loadSteps = 1;                     // steps from a load to its answer

    // The user's doing with the shown ad of the format, raised on the next Step.
    void Raise(Format format, AdEvent event, const std::string& info = "");
    // What a scripted viewer does with every ad shown, after it opened (none: the test
    // raises the events itself).
    std::vector<AdEvent> viewer;

    // ---- What the network was asked ----
    std::vector<std::pair<Format, std::string>> loads;  // format and ad unit, in order
    std::vector<Format> shows;
    std::vector<Format> releases;
    ConsentRequest consentRequest;
    std::vector<std::string> initializeTestDevices;
    bool initialized = false;
    bool bannerVisible = false;
    int bannerPlacements = 0;
    int consentFormsShown = 0;
    int Loads(Format format) const;
    bool Holds(Format format) const { return held.count(format) > 0; }

    // ---- AdNetwork ----
    void SetEvents(AdNetworkEvents* receiver) override { events = receiver; }
    void UpdateConsentInfo(const ConsentRequest& request, Done done) override;
    void LoadAndShowConsentFormIfRequired(Done done) override;
    bool CanRequestAds() const override { return canRequestAds; }
    bool IsConsentFormAvailable() const override { return consentFormAvailable; }
    void ShowConsentForm(Done done) override;
    void Initialize(const std::vector<std::string>& testDevices,
                    std::function<void(const std::string&)> done) override;
    void Load(Format format, const std::string& adUnitId) override;
    bool CanShow(Format format) const override { return Holds(format); }
    void Show(Format format) override;
    void Release(Format format) override;
    void SetBannerVisible(bool visible) override { bannerVisible = visible; }
    void PlaceBannerAtBottom() override { ++bannerPlacements; }
    void Step() override;

private:
    struct PendingLoad {
        Format format;
        int stepsLeft;
    };
    LoadAnswer AnswerFor(Format format) const;

    AdNetworkEvents* events = nullptr;
    Store::DueEvents due;
    std::vector<PendingLoad> pendingLoads;
    std::set<Format> held;
};

}  // namespace Ads
