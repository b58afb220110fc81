#pragma once
// The game's single point of contact with the advertising SDK: when an ad of each kind
// may be shown, and showing it. The component, when one exists, survives scene loads
// (the first one is kept); every static operation also works without it and then
// answers no. Game thread only.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AdsManager : public Component {
public:
    // Tries to show an interstitial (a full-screen ad at a scene change).
    static void ShowFullScreenAd();
    // Whether an interstitial could be shown now.
    static bool CanShowFullScreenAd();
    // Whether a rewarded interstitial could be shown now.
    static bool CanShowRewardedInterstitialAd();
    // Whether to offer a rewarded interstitial at this scene change (a draw against the
    // configured chance).
    static bool DrawShowRewardedInterstitialAd();
    // A screen wants the banner shown (ShowBanner) or no longer (HideBanner); the manager
    // shows or hides it later. Logged.
    static void ShowBanner();
    static void HideBanner();
    // The advertising test log: "Ads: (<seconds>) <text>" while `testLog` is on.
    static void Log(const std::string& text);

    void Awake() override;
    void OnDestroy() override;

    static inline Ref<AdsManager> instance;
    // Some screen wants the banner.
    bool requestShowBanner = false;
    static inline bool testLog = false;

    static void ResetForTests();
};
