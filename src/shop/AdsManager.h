#pragma once
// The game's single point of contact with the advertising SDK: when an ad of each kind
// may be shown, and showing it. The component, when one exists, survives scene loads
// (the first one is kept); every static operation also works without it and then
// answers no. Game thread only.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shop/eVideoRewardType.h"

class AdsManager : public Component {
public:
    // The end of a rewarded video: (completed, kind, param1, param2), on the game thread.
    using RewardCallback = std::function<void(bool, eVideoRewardType, int, int)>;

    // Whether a rewarded video of the kind may be shown now.
    static bool CanShowRewardedVideo(eVideoRewardType type);
    // Keeps the request as the pending one (it replaces any earlier request) and tries to
    // show the video; the callback is called once when a shown video ends. A request that
    // cannot be shown is kept but never answered, so callers ask CanShowRewardedVideo
    // first. Without a manager it is only logged.
    static void ShowRewardedVideo(eVideoRewardType type, int param1, int param2, RewardCallback finished);
    // Tries to show an interstitial (a full-screen ad at a scene change).
    static void ShowFullScreenAd();
    // True while the manager exists and a full-screen ad (interstitial or rewarded) is on
    // screen; the music falls silent meanwhile.
    static bool IsFullScreenAdVisible() { return instance && fullScreenAdVisible; }
    // Whether an interstitial could be shown now.
    static bool CanShowFullScreenAd();
    // Whether a rewarded interstitial could be shown now.
    static bool CanShowRewardedInterstitialAd();
    // Whether to offer a rewarded interstitial at this scene change (a draw against the
    // configured chance).
    static bool DrawShowRewardedInterstitialAd();
    // The end of a trip that may show an advertisement: a rewarded interstitial is offered
    // in the next scene when the draw says so, or when only that kind could be shown now;
    // otherwise a full-screen ad is tried. The choice is written to the ads log.
    static void ShowTripAd();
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
    // The pending rewarded-video request.
    eVideoRewardType showReward = eVideoRewardType::normal;
    int showRewardParam1 = 0, showRewardParam2 = 0;
    RewardCallback finishedRewardCallback;
    static inline bool testLog = false;
    // The advertising SDK's answer whether a rewarded ad is loaded and may be shown. No SDK
    // is linked into this build, so it stays empty and answers no.
    static inline std::function<bool()> rewardedAdLoaded;
    // Set by the advertising SDK while a full-screen ad covers the game; without an SDK
    // no such ad is ever shown.
    static inline bool fullScreenAdVisible = false;

    static void ResetForTests();
};
