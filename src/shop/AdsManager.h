#pragma once
// The game's single point of contact with the advertising network: when an ad of each
// kind (banner, interstitial, rewarded video, rewarded interstitial) may be shown, keeping
// one of each loaded ahead of time, showing it on request, and turning what the network
// reports into one callback per rewarded ad on the game thread. It also runs the start-up
// sequence (user consent, then the network) and a small Yes/No message window that may
// precede a rewarded video. The component, when one exists, survives scene loads (the
// first one is kept); every static operation also works without it and then answers no.
// Game thread only: the network's events arrive through its Step, called by Update.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/OfferWall.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/text/DateTime.h"
#include "shop/eVideoRewardType.h"

class GameObject;
class TextMesh;
class Routine;
template <class T> class TypeBuilder;

class AdsManager : public Component, private Ads::AdNetworkEvents, private Ads::OfferWallEvents {
public:
    // The end of a rewarded ad: (completed, kind, param1, param2), on the game thread.
    using RewardCallback = std::function<void(bool, eVideoRewardType, int, int)>;
    using QuestionCallback = std::function<void(bool)>;
    // Which of the two configured ad units a request uses.
    enum class AdUnitRequestType { Optimized = 0, Standard = 1 };

    // ---- The facade ----------------------------------------------------------------
    // Whether a rewarded video of the kind may be shown now.
    static bool CanShowRewardedVideo(eVideoRewardType type);
    static bool IsRewardedVideoLoaded();
    // Whole seconds until the kind's delay has passed (0 when it has); -1 when not ready.
    static int GetWatchRewardedVideoRemainingTimeSec(eVideoRewardType type);
    // Keeps the request as the pending one (it replaces any earlier request) and tries to
    // show the video; the callback is called once when a shown video ends. A request that
    // cannot be shown is kept but never answered, so callers ask CanShowRewardedVideo
    // first. Without a manager it is only logged.
    static void ShowRewardedVideo(eVideoRewardType type, int param1, int param2, RewardCallback finished);
    // As ShowRewardedVideo, after the message window's Yes (No answers not completed).
    static void ShowRewardedVideoWithConfirmMessage(const std::string& text, eVideoRewardType type, int param1,
                                                    int param2, RewardCallback finished);
    // The message window with Close only, or with Yes and No.
    static void ShowMessage(const std::string& text, QuestionCallback callback);
    static void ShowQuestionMessage(const std::string& text, QuestionCallback callback);
    // Tries to show an interstitial (a full-screen ad at a scene change).
    static void ShowFullScreenAd();
    // True while the manager exists and a full-screen ad is on screen; the music falls
    // silent meanwhile.
    static bool IsFullScreenAdVisible() { return instance && instance->fullScreenAdVisible; }
    static bool IsFullScreenAdRequested() { return instance && instance->fullScreenAdRequested; }
    // Whether an interstitial could be shown now.
    static bool CanShowFullScreenAd();
    static int GetRewardedInterstitialDisplayChancePercent();
    // Whether a rewarded interstitial could be shown now.
    static bool CanShowRewardedInterstitialAd();
    // Whether to offer a rewarded interstitial at this scene change (a draw against the
    // configured chance).
    static bool DrawShowRewardedInterstitialAd();
    static void ShowRewardedInterstitialAd(eVideoRewardType type, int param1, int param2, RewardCallback finished);
    // The player declined the offered rewarded interstitial.
    static void OnSkipShowRewardedInterstitialAd();
    // The end of a trip that may show an advertisement: a rewarded interstitial is offered
    // in the next scene when the draw says so, or when only that kind could be shown now;
    // otherwise a full-screen ad is tried. The choice is written to the ads log.
    static void ShowTripAd();
    // A screen wants the banner shown (ShowBanner) or no longer (HideBanner); the manager
    // shows or hides it in its next update. Logged.
    static void ShowBanner();
    static void HideBanner();
    // Subscribers told every change of full-screen visibility, in the manager's update.
    static void AddShowFullScreenListener(const void* owner, std::function<void(bool)> listener);
    static void RemoveShowFullScreenListener(const void* owner);
    // The settings' consent entry.
    static bool IsEditAdsConsentWindowAvailable();
    static void EditAdsConsentWindow();
    // The offer wall of the offer-wall service, whose currency the game credits as gold
    // (the Google Play build only).
    static bool IsOfferWallAvailable();
    static void ShowOfferWall();
    static void Player_AddOfferWallCredits(int credits);
    // Developer operation: every clock back by one day, the stored times rewritten.
    static void DevTestResetVideoRewardTimer();
    // The advertising test log: "Ads: (<seconds>) <text>" while `testLog` is on.
    static void Log(const std::string& text);

    // ---- The component -------------------------------------------------------------
    AdsManager();
    ~AdsManager() override;
    static void Describe(TypeBuilder<AdsManager>& type);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The network this manager talks to (the platform's; tests give a scripted one before
    // the first frame).
    void UseNetwork(std::unique_ptr<Ads::AdNetwork> n);
    void UseOfferWall(std::unique_ptr<Ads::OfferWall> w);
    // Reads the delays, request types and stored clocks from the configuration in force.
    void InitFromConfig();
    // The message window's buttons.
    void OnRewardWindowYes();
    void OnRewardWindowNo();
    void OnRewardWindowClose();

    static inline Ref<AdsManager> instance;
    // Process-wide test switches: only from the build or the developer's "dev_mode" file.
    static inline bool testLog = false, testIgnoreRemovedAds = false, testDevices = false, testAdUnits = false,
                       testDevicesUMP = false;
    static inline int testAreaUMP = -1;

    // Scene-set: the message window.
    Ref<GameObject> rewardWindow;
    Ref<TextMesh> rewardWindowText;
    Ref<GameObject> rewardWindowButtonYes, rewardWindowButtonNo, rewardWindowButtonClose;
    // Scene-set: the object that carries the offer-wall service; without it the bridge is off.
    Ref<GameObject> offerWallHost;

    bool isSupported = false;
    bool initialized = false;
    bool fullScreenAdRequested = false;
    bool fullScreenAdVisible = false, fullScreenAdVisibleChanged = false;
    // The pending rewarded-video request.
    eVideoRewardType showReward = eVideoRewardType::normal;
    int showRewardParam1 = 0, showRewardParam2 = 0;
    RewardCallback finishedRewardCallback;
    QuestionCallback questionResultCallback;
    int showRewardDelaySec = 120, showDoubleRewardDelaySec = 120, showInterstitialDelaySec = 240;
    // The show clocks (when the last ad of that kind counts as shown) and the request
    // clocks that pace preloading.
    DateTime lastShowRewardTime, lastShowDoubleRewardTime, lastShowInterstitialTime;
    DateTime lastShowRewardTime4request, lastShowDoubleRewardTime4request, lastShowInterstitialTime4request;
    AdUnitRequestType rewardedVideoRequestType = AdUnitRequestType::Optimized;
    AdUnitRequestType interstitialRequestType = AdUnitRequestType::Optimized;
    bool rewardedVideoCanUseOptimized = true, interstitialCanUseOptimized = true;
    bool rewardedVideoRequested = false, interstitialRequested = false, rewardedInterstitialRequested = false;
    float rewardedVideoLastRequestTime = 0, interstitialLastRequestTime = 0;
    bool rewardedVideoClosed = false, rewardedVideoCompleted = false;
    // The pending rewarded-interstitial request.
    eVideoRewardType showRewardedInterstitialType = eVideoRewardType::normal;
    int showRewardedInterstitialParam1 = 0, showRewardedInterstitialParam2 = 0;
    RewardCallback finishedRewardedInterstitialCallback;
    bool rewardedInterstitialClosed = false, rewardedInterstitialCompleted = false;
    int rewardedInterstitialDisplayChancePercent = 0;
    bool destroyRewardedAfterClose = false, destroyInterstitialAfterClose = false,
         destroyRewardedInterstitialAfterClose = false;
    bool requestShowBanner = false;
    // -1 not read yet, 0 the banner is allowed, 1 it is removed.
    int bannerRemovedFromConfig = -1;
    // The offer-wall bridge.
    bool offerWallFromSdk = true, offerWallSdkEnabled = false, offerWallSdkInitialized = false,
         offerWallSdkConnected = false, offerWallPlacementCreated = false, offerWallReady = false;
    float offerWallBalanceTime = 0;  // game time of the next balance request; 0: none due
    int offerWallSpendRequested = 0;  // the amount being spent; 0: no spend outstanding

    static void ResetForTests();

private:
    struct Banner {
        bool exists = false, loaded = false, hideAfterLoad = false, shown = false, positionUpdate = false;
    };
    struct Listener {
        const void* owner;
        std::function<void(bool)> call;
    };

    // Rules.
    bool Ready() const { return initialized && isSupported; }
    static bool FullScreenAdsRemoved();
    bool BannerRemoved();
    bool CanShowRewarded(eVideoRewardType type) const;
    bool CanShowInterstitialKind(Ads::Format format) const;
    // Showing.
    void KeepRewardedRequest(eVideoRewardType type, int param1, int param2, RewardCallback finished);
    void ShowPendingRewardedVideo();
    bool ShowInterstitial();
    bool ShowRewardedInterstitial();
    // The per-frame steps.
    void StepLoadAds();
    void StepVisibility();
    void StepReleases();
    void StepRewardedVideoCompletion();
    void StepRewardedInterstitialCompletion();
    void StepBanner();
    // Network answers.
    void OnAdLoaded(Ads::Format format, bool success, const std::string& error) override;
    void OnAdEvent(Ads::Format format, Ads::AdEvent event, const std::string& info) override;
    void OnShowFullScreen(bool visible);
    void OnFullScreenClosed(Ads::Format format);
    // The message window.
    void ShowRewardWindow(const std::string& text, bool yesno);
    // Clears the pending rewarded request and asks the question (or shows the message).
    void AskInRewardWindow(const std::string& text, QuestionCallback callback, bool yesno);
    void HideRewardWindow();
    // The offer-wall bridge (AdsManager_OfferWall.cpp).
    void BringUpOfferWall();
    void StepOfferWall();
    static std::string OfferWallConnectKey();
    void OnOfferWallConnected() override;
    void OnOfferWallConnectFailed(int code, const std::string& message) override;
    void OnCurrencyBalance(const std::string& currency, int balance) override;
    void OnCurrencyBalanceFailed(const std::string& error) override;
    void OnCurrencyEarned(const std::string& currency, int amount) override;
    void OnCurrencySpent(const std::string& currency, int newBalance) override;
    void OnCurrencySpendFailed(const std::string& error) override;
    void OnPlacementRequest(bool success, const std::string& error) override;
    void OnPlacementContentReady() override;
    void OnPlacementContentShown() override;
    void OnPlacementContentDismissed() override;
    // Start-up and configuration.
    Routine InitializeYielded();
    static void InitTestSwitches();
    static DateTime StoredTime(const char* key);
    static void StoreTime(const char* key, DateTime t);
    std::string AdUnitId(Ads::Format format, AdUnitRequestType type) const;
    static void ReadRequestType(const char* percentKey, const char* typeKey, AdUnitRequestType& type,
                                bool& canUseOptimized);

    std::unique_ptr<Ads::AdNetwork> network;
    std::unique_ptr<Ads::OfferWall> offerWall;
    Banner banner;
    std::vector<Listener> showFullScreenListeners;
    bool networkInitialized = false;
};
