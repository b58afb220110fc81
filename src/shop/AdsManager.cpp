/*
 * Decides when ads may load and show, and hands their outcome back to the game. Static calls go
 * through the one live instance, which stores the request and asks the network to show the ad. The
 * network's answers mostly set flags, and the per-frame update turns those flags into releases,
 * listener calls and finished callbacks. Each cooldown has two times: one gates showing, the
 * other, with "4request" in its name, gates loading and can be pushed later after a failure.
 * Start-up must get through consent and network initialization before a supported platform counts
 * as initialized.
 */
#include "shop/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "frame/GameConfig.h"
#include "frame/Platform.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "platform/ads/DesktopOfferWall.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "shop/ShowRewardedInterstitialAd.h"
#include "state/Player.h"
#include "ui/MUI_Input.h"

REGISTER_COMPONENT(AdsManager, Component)

// The ad unit ids of this build, "<set>.<kind>[.<request type>]=<id>" separated by ';',
// given when the game is built; never written in the repository.
#ifndef GALEBORN_AD_UNITS
#define GALEBORN_AD_UNITS ""
#endif

namespace {
using Ads::AdEvent;
using Ads::Format;

constexpr double secondsPerDay = 24 * 60 * 60;
constexpr float requestSpacingSec = 3;        // between two loads of one kind
constexpr int preloadAheadSec = 60;           // rewarded videos and interstitials
constexpr int rewardedInterstitialAheadSec = 65;
constexpr int percent = 100;
constexpr const char* rewardedTimeKey = "RewardedVideoLastTime";
constexpr const char* doubleRewardedTimeKey = "DoubleRewardedVideoLastTime";

// Real time of the first use of the class: the origin of the log's time stamps.
std::optional<double> logStart;

// The first call fixes the origin and returns 0; later calls measure from it.
double SecondsSinceLogStart() {
    double now = Time::realtimeSinceStartupAsDouble();
    if (!logStart) logStart = now;
    return now - *logStart;
}

// Uses calendar time, so a stored time still counts after a restart. A time in the future gives a
// negative result, which reads as a cooldown that has not run out.
double Elapsed(DateTime since) { return DateTime::TotalSecondsBetween(since, DateTime::Now()); }

bool DevSwitch(std::string_view key) {
    const std::string v = GameConfig::DevModeValue(key);
    return v == "1" || StringUtil::EqualsIgnoreCase(v, "true");
}

// Neighbouring spaces yield empty pieces when split; they are dropped so that no empty device id
// reaches the network.
std::vector<std::string> DevList(std::string_view key) {
    std::vector<std::string> out;
    for (std::string& id : StringUtil::Split(GameConfig::DevModeValue(key), ' '))
        if (!id.empty()) out.push_back(std::move(id));
    return out;
}

// These names are also part of the keys that AdUnitId looks up, so changing one here breaks the
// match with the build's id list.
const char* KindName(Format f) {
    switch (f) {
        case Format::Banner: return "banner";
        case Format::Interstitial: return "interstitial";
        case Format::Rewarded: return "rewarded";
        case Format::RewardedInterstitial: return "rewardedInterstitial";
    }
    return "";
}

const char* EventName(AdEvent e) {
    switch (e) {
        case AdEvent::Opened: return "opened";
        case AdEvent::Closed: return "closed";
        case AdEvent::FailedToShow: return "failed to show";
        case AdEvent::RewardEarned: return "reward earned";
        case AdEvent::Paid: return "paid";
        case AdEvent::Clicked: return "clicked";
        case AdEvent::Impression: return "impression";
    }
    return "";
}
}  // namespace

// ---- Life ---------------------------------------------------------------------------

AdsManager::AdsManager()
    : network(std::make_unique<Ads::DesktopAdNetwork>()), offerWall(std::make_unique<Ads::DesktopOfferWall>()) {
    // One day back leaves both reward cooldowns already over, provided their delays are shorter
    // than a day.
    const DateTime now = DateTime::Now();
    lastShowRewardTime = lastShowRewardTime4request = now.addDays(-1);
    lastShowDoubleRewardTime = lastShowDoubleRewardTime4request = now.addDays(-1);
    // Counting from half the delay ago makes the first full-screen ad wait for the other half:
    // with a delay of 300 seconds, 150 seconds from construction.
    lastShowInterstitialTime = lastShowInterstitialTime4request = now.addSeconds(-showInterstitialDelaySec / 2.0);
    network->SetEvents(this);
}

AdsManager::~AdsManager() = default;

void AdsManager::Describe(TypeBuilder<AdsManager>& type) {
    type.Field("rewardWindow", &AdsManager::rewardWindow)
        .Field("rewardWindowText", &AdsManager::rewardWindowText)
        .Field("rewardWindowButtonYes", &AdsManager::rewardWindowButtonYes)
        .Field("rewardWindowButtonNo", &AdsManager::rewardWindowButtonNo)
        .Field("rewardWindowButtonClose", &AdsManager::rewardWindowButtonClose)
        .Field("offerWallHost", &AdsManager::offerWallHost)
        .Message("OnRewardWindowYes", &AdsManager::OnRewardWindowYes)
        .Message("OnRewardWindowNo", &AdsManager::OnRewardWindowNo)
        .Message("OnRewardWindowClose", &AdsManager::OnRewardWindowClose);
}

// Takes ownership and destroys the previous network. The new one must be told where to send its
// events, or loads would stay marked as requested and no ad would ever report closing. Swap before
// initialization starts, because the consent answers are awaited from the network in use then.
void AdsManager::UseNetwork(std::unique_ptr<Ads::AdNetwork> n) {
    network = std::move(n);
    network->SetEvents(this);
}

void AdsManager::Awake() { KeepFirstInstance(instance, this); }

void AdsManager::Start() {
    // A second copy of the component stops here, so config callbacks and initialization belong to
    // the kept instance alone.
    if (instance.get() != this) return;
    // The developer's test network (dev_mode file only): every ad fills at once and its
    // viewer earns the reward, then closes it.
    if (DevSwitch("Ads_testNetwork")) {
        auto scripted = std::make_unique<Ads::ScriptedAdNetwork>();
        // The reward comes before the closing, the order in which OnFullScreenClosed keeps the
        // reward.
        scripted->viewer = {AdEvent::RewardEarned, AdEvent::Closed};
        UseNetwork(std::move(scripted));
        Log("Using the developer's test network");
    }
    // Config may arrive after start-up has read it, so the settings are read again on each
    // download. The lambda holds this object, which is why OnDestroy must unregister it.
    GameConfig::RegisterConfigValuesDownloadedCallback(this, [this] { InitFromConfig(); });
    StartCoroutine(InitializeYielded());
}

void AdsManager::UseOfferWall(std::unique_ptr<Ads::OfferWall> w) { offerWall = std::move(w); }

void AdsManager::OnDestroy() {
    GameConfig::UnregisterConfigValuesDownloadedCallback(this);
    // The offer wall's event target is cleared before this object goes, so that it does not keep a
    // pointer to a destroyed receiver.
    if (offerWallSdkInitialized) offerWall->SetEvents(nullptr);
    if (instance.get() == this) instance = nullptr;
}

void AdsManager::InitTestSwitches() {
    // A switch the build (or a test) turned on stays on.
    testLog = testLog || Platform::editor() || DevSwitch("Ads_testLog");
    testIgnoreRemovedAds = DevSwitch("Ads_testIgnoreRemovedAds");
    testDevices = DevSwitch("Ads_testDevices");
    testAdUnits = DevSwitch("Ads_testAdUnits");
    testDevicesUMP = DevSwitch("Ads_testDevicesUMP");
    const std::string area = GameConfig::DevModeValue("Ads_testAreaUMP");
    // -1 stands for no forced area, and text that is not a number gives the same;
    // InitializeYielded passes on values from 0 up.
    testAreaUMP = area.empty() ? -1 : Invariant::ParseIntOr(area, -1);
}

// Brings everything up in order, waiting at each step for the network's answer: consent
// information, consent form, permission to request, then the network itself. A refusal or an error
// on the way ends the coroutine before initialized is set.
Routine AdsManager::InitializeYielded() {
    InitTestSwitches();
    InitFromConfig();
    isSupported = (Platform::android || Platform::iOS) && !Platform::noAds;
    Log("Initialize isSupported=" + std::string(isSupported ? "true" : "false") +
        " testLog=" + (testLog ? "true" : "false") + " testIgnoreRemovedAds=" + (testIgnoreRemovedAds ? "true" : "false") +
        " testDevices=" + (testDevices ? "true" : "false") + " testAdUnits=" + (testAdUnits ? "true" : "false"));
    // Without ad support the offer wall still comes up and initialization counts as finished;
    // consent and the ad network are skipped.
    if (!isSupported) {
        BringUpOfferWall();
        initialized = true;
        co_return;
    }
    // User consent: the information, then the form when one is required.
    Ads::ConsentRequest request;
    if (testDevicesUMP) request.testDevices = DevList("Ads_testDeviceIdsUMP");
    if (testAreaUMP >= 0) request.debugGeography = testAreaUMP;
    std::optional<std::string> consentError;
    bool answered = false;
    // The callback writes to locals by reference. They live in the coroutine's frame, and the wait
    // below keeps that frame in place until the answer has come.
    network->UpdateConsentInfo(request, [&](bool ok, const std::string& error) {
        answered = true;
        if (!ok) consentError = error;
    });
    co_await WaitUntil{[&] { return answered; }};
    if (consentError) {
        Log("Consent information failed: " + *consentError);
        co_return;
    }
    // Without this reset the second wait would pass at once on the first answer.
    answered = false;
    network->LoadAndShowConsentFormIfRequired([&](bool ok, const std::string& error) {
        answered = true;
        if (!ok) consentError = error;
    });
    co_await WaitUntil{[&] { return answered; }};
    if (consentError) {
        Log("Consent form failed: " + *consentError);
        co_return;
    }
    if (!network->CanRequestAds()) {
        Log("Consent: ads may not be requested");
        co_return;
    }
    // Test device ids are handed over only under the matching switch; otherwise the list is empty.
    network->Initialize(testDevices ? DevList("Ads_testDeviceIds") : std::vector<std::string>{},
                        [this](const std::string& status) {
                            Log("Initialization status " + status);
                            networkInitialized = true;
                        });
    co_await WaitUntil{[this] { return networkInitialized; }};
    BringUpOfferWall();
    initialized = true;
}

// A percent key wins over a fixed type key, and with neither the current type stays. For a percent
// of 30, draws from 0 to 29 pick Optimized and the rest Standard. The flag is separate from the
// draw: any percent above 0 lets a later retry return to Optimized even when this draw gave
// Standard.
void AdsManager::ReadRequestType(const char* percentKey, const char* typeKey, AdUnitRequestType& type,
                                 bool& canUseOptimized) {
    if (GameConfig::HaveConfigValue(percentKey)) {
        const int p = GameConfig::GetConfigValueAsInt(percentKey);
        canUseOptimized = p > 0;
        type = Random::Range(0, percent) < p ? AdUnitRequestType::Optimized : AdUnitRequestType::Standard;
    } else if (GameConfig::HaveConfigValue(typeKey)) {
        const int v = GameConfig::GetConfigValueAsInt(typeKey);
        // The number is cast without a range check, so config must hold a valid value of the enum.
        type = static_cast<AdUnitRequestType>(v);
        canUseOptimized = v == 0;
    }
}

// Runs at start-up and again after a config download. Keys that are absent leave the current
// values alone. Each run draws the request types anew and rereads the reward times from Prefs,
// which also replaces any later loading time set after a failed load. The interstitial time is not
// stored, so it is left as it is.
void AdsManager::InitFromConfig() {
    auto readInt = [](const char* key, int& value) {
        if (GameConfig::HaveConfigValue(key)) value = GameConfig::GetConfigValueAsInt(key);
    };
    readInt("RewardedVideoDelaySec", showRewardDelaySec);
    readInt("DoubleRewardedVideoDelaySec", showDoubleRewardDelaySec);
    readInt("InterstitialAdDelaySec", showInterstitialDelaySec);
    ReadRequestType("InterstitialRequestTypePercent", "InterstitialRequestType", interstitialRequestType,
                    interstitialCanUseOptimized);
    ReadRequestType("RewardedVideoRequestTypePercent", "RewardedVideoRequestType", rewardedVideoRequestType,
                    rewardedVideoCanUseOptimized);
    readInt("RewardedInterstitialDisplayChancePercent", rewardedInterstitialDisplayChancePercent);
    lastShowRewardTime = lastShowRewardTime4request = StoredTime(rewardedTimeKey);
    lastShowDoubleRewardTime = lastShowDoubleRewardTime4request = StoredTime(doubleRewardedTimeKey);
}

// A missing key counts as a reward taken one day ago. Unreadable text gives the earliest date, so
// the elapsed time is huge and the cooldown is over.
DateTime AdsManager::StoredTime(const char* key) {
    if (!Prefs::HasKey(key)) return DateTime::Now().addDays(-1);
    DateTime t;
    DateTime::TryParse(Prefs::GetString(key), t);  // minValue when it does not parse
    return t;
}

void AdsManager::StoreTime(const char* key, DateTime t) {
    Prefs::SetString(key, t.toSortableString());
    Prefs::Save();
}

// Builds a key and searches the build's list for it. An Android rewarded video of the standard
// type looks for "android.rewarded.standard", while an iOS banner looks for "ios.banner" whatever
// type is passed. An id that is not listed comes back empty.
std::string AdsManager::AdUnitId(Format format, AdUnitRequestType type) const {
    const bool paced = format == Format::Interstitial || format == Format::Rewarded;
    if (testAdUnits) return std::string("test/") + KindName(format);
    // Every platform other than iOS uses the android set.
    const std::string set = Platform::iOS ? (Platform::inappsForGold ? "iosGold" : "ios") : "android";
    // The gold-priced iOS set has one id for both request types.
    const bool oneId = set == "iosGold";
    std::string key = set + "." + KindName(format);
    if (paced && !oneId) key += type == AdUnitRequestType::Optimized ? ".optimized" : ".standard";
    for (const std::string& entry : StringUtil::Split(GALEBORN_AD_UNITS, ';')) {
        // The split is at the first '=', so an id may itself contain that sign, but not ';'.
        const size_t eq = entry.find('=');
        if (eq != std::string::npos && entry.substr(0, eq) == key) return entry.substr(eq + 1);
    }
    return "";
}

// ---- Rules --------------------------------------------------------------------------

bool AdsManager::FullScreenAdsRemoved() {
    if (testIgnoreRemovedAds) return false;
    // Any in-app purchase removes full-screen ads, not just the purchase made for that purpose.
    // Rewarded videos do not ask this question and stay available.
    return Player::HasRemovedAds() || Player::HaveAnyInAppPurchases();
}

bool AdsManager::BannerRemoved() {
    // A negative value means config has not been asked yet. The answer is then kept as 0 for shown
    // or 1 for removed, so the question is not put to config every frame.
    if (bannerRemovedFromConfig < 0) bannerRemovedFromConfig = GameConfig::GetConfigValueAsBool("ShowBannerInMainMenu") ? 0 : 1;
    if (testIgnoreRemovedAds) return false;
    return bannerRemovedFromConfig == 1 || FullScreenAdsRemoved();
}

// The normal and the double reward have separate cooldowns but share the one loaded video. Right
// after a normal reward, a double one may therefore still be allowed as soon as another video is
// loaded.
bool AdsManager::CanShowRewarded(eVideoRewardType type) const {
    if (!Ready()) return false;
    const bool doubled = type == eVideoRewardType::doubleReward;
    const double elapsed = Elapsed(doubled ? lastShowDoubleRewardTime : lastShowRewardTime);
    if (elapsed < (doubled ? showDoubleRewardDelaySec : showRewardDelaySec)) return false;
    return network->CanShow(Format::Rewarded);
}

// Interstitials and rewarded interstitials share one cooldown, so showing either holds back both.
// A delay of 0 or less switches both off.
bool AdsManager::CanShowInterstitialKind(Format format) const {
    if (!Ready() || FullScreenAdsRemoved() || showInterstitialDelaySec <= 0) return false;
    if (Elapsed(lastShowInterstitialTime) < showInterstitialDelaySec) return false;
    return network->CanShow(format);
}

bool AdsManager::CanShowRewardedVideo(eVideoRewardType type) {
    // Called for its side effect: it starts the log clock if this is the first use of the class.
    SecondsSinceLogStart();
    return instance && instance->CanShowRewarded(type);
}

bool AdsManager::IsRewardedVideoLoaded() { return instance && instance->Ready() && instance->network->CanShow(Format::Rewarded); }

// Returns -1 when ads are not ready, else the whole seconds left of that reward's cooldown. The
// fraction is cut off: with a delay of 300 and 299.6 seconds elapsed, 0.4 becomes 0. Zero speaks
// of the cooldown alone and does not promise a loaded video.
int AdsManager::GetWatchRewardedVideoRemainingTimeSec(eVideoRewardType type) {
    if (!instance || !instance->Ready()) return -1;
    const bool doubled = type == eVideoRewardType::doubleReward;
    const double left = (doubled ? instance->showDoubleRewardDelaySec : instance->showRewardDelaySec) -
                        Elapsed(doubled ? instance->lastShowDoubleRewardTime : instance->lastShowRewardTime);
    return left > 0 ? static_cast<int>(left) : 0;
}

bool AdsManager::CanShowFullScreenAd() {
    SecondsSinceLogStart();
    return instance && instance->CanShowInterstitialKind(Format::Interstitial);
}

int AdsManager::GetRewardedInterstitialDisplayChancePercent() {
    return instance ? instance->rewardedInterstitialDisplayChancePercent : 0;
}

bool AdsManager::CanShowRewardedInterstitialAd() {
    SecondsSinceLogStart();
    return instance && instance->CanShowInterstitialKind(Format::RewardedInterstitial);
}

// Each call draws again, so ask once per decision and keep the answer. With a chance of 30, draws
// from 0 to 29 win; a chance of 0 never does.
bool AdsManager::DrawShowRewardedInterstitialAd() {
    if (!CanShowRewardedInterstitialAd()) return false;
    const int chance = instance->rewardedInterstitialDisplayChancePercent;
    return chance > 0 && Random::Range(0, percent) < chance;
}

bool AdsManager::IsEditAdsConsentWindowAvailable() {
    if (!(Platform::android || Platform::iOS) || Platform::noAds) return false;
    // The editor answers yes even with no instance, so callers must still test the instance before
    // using it.
    if (Platform::editor()) return true;
    if (!instance || !instance->initialized) return false;
    return instance->network->IsConsentFormAvailable();
}

// ---- Showing ------------------------------------------------------------------------

void AdsManager::ShowRewardedVideo(eVideoRewardType type, int param1, int param2, RewardCallback finished) {
    if (!instance) {
        Log("ShowRewardedVideo -> !instance");
        return;
    }
    instance->KeepRewardedRequest(type, param1, param2, std::move(finished));
    instance->ShowPendingRewardedVideo();
}

// There is one slot for the pending video request. A new request replaces the old one without
// calling its callback. Clearing the question callback keeps the window's buttons tied to the
// newest request.
void AdsManager::KeepRewardedRequest(eVideoRewardType type, int param1, int param2, RewardCallback finished) {
    showReward = type;
    showRewardParam1 = param1;
    showRewardParam2 = param2;
    finishedRewardCallback = std::move(finished);
    questionResultCallback = nullptr;
}

void AdsManager::ShowPendingRewardedVideo() {
    // A refusal is just logged and the finished callback is not called, so a caller that needs an
    // answer asks CanShowRewardedVideo first.
    if (!CanShowRewarded(showReward)) {
        Log("ShowRewardedVideo -> !Can");
        return;
    }
    Log("ShowRewardedVideo");
    network->Show(Format::Rewarded);
}

void AdsManager::ShowRewardedVideoWithConfirmMessage(const std::string& text, eVideoRewardType type, int param1,
                                                     int param2, RewardCallback finished) {
    if (!instance) {
        Log("ShowRewardedVideoWithConfirmMessage -> !instance");
        return;
    }
    // The request is stored now and shown later: Yes leads to ShowPendingRewardedVideo, which
    // checks the cooldown and the loaded ad again, and No reports false.
    instance->KeepRewardedRequest(type, param1, param2, std::move(finished));
    instance->ShowRewardWindow(text, true);
}

void AdsManager::ShowMessage(const std::string& text, QuestionCallback callback) {
    if (instance) instance->AskInRewardWindow(text, std::move(callback), false);
}

void AdsManager::ShowQuestionMessage(const std::string& text, QuestionCallback callback) {
    if (instance) instance->AskInRewardWindow(text, std::move(callback), true);
}

void AdsManager::AskInRewardWindow(const std::string& text, QuestionCallback callback, bool yesno) {
    KeepRewardedRequest(eVideoRewardType::normal, 0, 0, nullptr);
    // Must follow KeepRewardedRequest, which clears this callback. The empty reward callback
    // stored there is what lets the No button reach the question.
    questionResultCallback = std::move(callback);
    ShowRewardWindow(text, yesno);
}

void AdsManager::ShowFullScreenAd() {
    Log("ShowFullScreenAd");
    if (!instance) {
        Log("ShowFullScreenAd -> !instance");
        return;
    }
    instance->ShowInterstitial();
}

bool AdsManager::ShowInterstitial() {
    if (!Ready() || FullScreenAdsRemoved()) {
        Log("ShowInterstitial -> noAds");
        return false;
    }
    if (!CanShowInterstitialKind(Format::Interstitial)) {
        Log("ShowInterstitial -> !CanShowNextFullScreenAd");
        return false;
    }
    // Set before Show, because an event answered from within that call clears it again.
    fullScreenAdRequested = true;
    network->Show(Format::Interstitial);
    // The cooldown starts when the ad is asked to show. Rewarded videos differ: theirs starts once
    // the reward has been earned.
    lastShowInterstitialTime = lastShowInterstitialTime4request = DateTime::Now();
    return true;
}

void AdsManager::ShowRewardedInterstitialAd(eVideoRewardType type, int param1, int param2, RewardCallback finished) {
    if (!instance) {
        Log("ShowRewardedInterstitialAd -> !instance");
        return;
    }
    // Kept apart from the rewarded video's request, so one kind's outcome cannot be reported with
    // the other's type and parameters.
    instance->showRewardedInterstitialType = type;
    instance->showRewardedInterstitialParam1 = param1;
    instance->showRewardedInterstitialParam2 = param2;
    instance->finishedRewardedInterstitialCallback = std::move(finished);
    instance->ShowRewardedInterstitial();
}

bool AdsManager::ShowRewardedInterstitial() {
    if (!CanShowInterstitialKind(Format::RewardedInterstitial)) {
        Log("ShowRewardedInterstitial -> !CanShowRewardedInterstitial");
        return false;
    }
    network->Show(Format::RewardedInterstitial);
    lastShowInterstitialTime = lastShowInterstitialTime4request = DateTime::Now();
    return true;
}

// Skipping costs half the cooldown: with a delay of 300 seconds the next full-screen ad may come
// after 150.
void AdsManager::OnSkipShowRewardedInterstitialAd() {
    if (!instance) return;
    instance->lastShowInterstitialTime = instance->lastShowInterstitialTime4request =
        DateTime::Now().addSeconds(-instance->showInterstitialDelaySec / 2.0);
}

void AdsManager::ShowTripAd() {
    // When both kinds are ready, the draw decides. When just the rewarded interstitial is ready,
    // it is taken even if the draw was lost. In the remaining cases the plain interstitial is
    // tried, and it may still refuse.
    if (DrawShowRewardedInterstitialAd() || (CanShowRewardedInterstitialAd() && !CanShowFullScreenAd())) {
        Log("canShowAdsInCurrentTrip -> ShowRewardedInterstitialAd.show");
        // Before "::" the name lookup skips functions, so this means the class and not the method
        // of the same name. The flag asks for that kind; no ad is shown from here.
        ShowRewardedInterstitialAd::show = true;
    } else {
        Log("canShowAdsInCurrentTrip -> ShowFullScreenAd");
        ShowFullScreenAd();
    }
}

void AdsManager::ShowBanner() {
    Log("ShowBanner");
    // Banner calls just record the wish; StepBanner carries it out once a banner is loaded and
    // allowed.
    if (instance) instance->requestShowBanner = true;
}

void AdsManager::HideBanner() {
    Log("HideBanner");
    if (instance) instance->requestShowBanner = false;
}

void AdsManager::AddShowFullScreenListener(const void* owner, std::function<void(bool)> listener) {
    // With no instance the listener is dropped, so register after the manager has awoken.
    if (instance) instance->showFullScreenListeners.push_back({owner, std::move(listener)});
}

void AdsManager::RemoveShowFullScreenListener(const void* owner) {
    if (!instance) return;
    auto& l = instance->showFullScreenListeners;
    // Removes every listener of that owner, and does nothing when there is none.
    l.erase(std::remove_if(l.begin(), l.end(), [&](const Listener& x) { return x.owner == owner; }), l.end());
}

void AdsManager::EditAdsConsentWindow() {
    if (!IsEditAdsConsentWindowAvailable() || !instance) return;
    instance->network->ShowConsentForm(
        [](bool ok, const std::string& error) { Log(ok ? "Consent form dismissed" : "Consent form failed: " + error); });
}

void AdsManager::DevTestResetVideoRewardTimer() {
    if (!instance) return;
    const DateTime dayAgo = DateTime::Now().addDays(-1);
    AdsManager& a = *instance;
    a.lastShowRewardTime = a.lastShowRewardTime4request = dayAgo;
    a.lastShowDoubleRewardTime = a.lastShowDoubleRewardTime4request = dayAgo;
    a.lastShowInterstitialTime = a.lastShowInterstitialTime4request = dayAgo;
    // Written to Prefs as well, or the next InitFromConfig would bring the old times back.
    StoreTime(rewardedTimeKey, dayAgo);
    StoreTime(doubleRewardedTimeKey, dayAgo);
}

void AdsManager::Log(const std::string& text) {
    // Taken before the switch is tested, so the clock starts at the first call even while logging
    // is off.
    double seconds = SecondsSinceLogStart();
    // The leading "::" below is needed because this method's name hides the global Log.
    if (!testLog) return;
    ::Log::Info("Ads: (" + Invariant::Format(seconds, "F1") + ") " + text);
}

// ---- The message window -------------------------------------------------------------

void AdsManager::ShowRewardWindow(const std::string& text, bool yesno) {
    Camera* camera = MUI_Input::GetCamera();
    // Without a window or a camera nothing opens, and the stored request stays as it is.
    if (!rewardWindow || !camera) return;
    if (rewardWindowText) {
        rewardWindowText->SetText(text);
        // Tells whatever sits beside the text that it changed; having no receiver is allowed.
        rewardWindowText->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
    }
    // Placed one unit along z from where the camera is now; nothing here moves the window if the
    // camera goes on.
    rewardWindow->transform()->SetPosition(camera->transform()->position() + Vector3(0, 0, 1));
    rewardWindow->SetActive(true);
    if (rewardWindowButtonYes) rewardWindowButtonYes->SetActive(yesno);
    if (rewardWindowButtonNo) rewardWindowButtonNo->SetActive(yesno);
    if (rewardWindowButtonClose) rewardWindowButtonClose->SetActive(!yesno);
}

void AdsManager::HideRewardWindow() {
    if (rewardWindow) rewardWindow->SetActive(false);
}

void AdsManager::OnRewardWindowYes() {
    // Hidden before the callback runs, because the callback may open the window again for a
    // further message and hiding afterwards would close that one.
    HideRewardWindow();
    // The callback is taken out of its field before it is called, so one that asks a new question
    // does not have its new callback wiped.
    if (QuestionCallback q = std::exchange(questionResultCallback, nullptr)) {
        q(true);
        return;
    }
    ShowPendingRewardedVideo();
}

void AdsManager::OnRewardWindowNo() {
    HideRewardWindow();
    // A declined video reports false to its requester. When no reward callback is stored, the
    // window was asking a question, or nobody waits for an answer.
    if (RewardCallback r = std::exchange(finishedRewardCallback, nullptr)) {
        r(false, showReward, showRewardParam1, showRewardParam2);
        return;
    }
    if (QuestionCallback q = std::exchange(questionResultCallback, nullptr)) q(false);
}

void AdsManager::OnRewardWindowClose() {
    HideRewardWindow();
    // Closing a plain message also answers false, so its callback cannot tell that from a No.
    if (QuestionCallback q = std::exchange(questionResultCallback, nullptr)) q(false);
}

// ---- The per-frame update -----------------------------------------------------------

void AdsManager::Update() {
    // Both are stepped before the Ready test, because start-up itself waits for the network's
    // answers. Stepping first also lets the flags set by events raised here be handled in the same
    // frame.
    network->Step();
    offerWall->Step();
    if (!Ready()) return;
    StepOfferWall();
    StepLoadAds();
    // Listeners hear that the ad has gone, and closed ads are released, before the finished
    // callbacks run.
    StepVisibility();
    StepReleases();
    StepRewardedVideoCompletion();
    StepRewardedInterstitialCompletion();
    StepBanner();
}

void AdsManager::StepLoadAds() {
    const DateTime now = DateTime::Now();
    const float unscaled = Time::unscaledTime();
    // The banner is requested once and kept hidden; StepBanner shows it on demand. The flag is set
    // at the request, not at the answer, so later frames do not ask again.
    if (!banner.exists && !BannerRemoved()) {
        banner.exists = true;
        network->Load(Format::Banner, AdUnitId(Format::Banner, AdUnitRequestType::Optimized));
        network->SetBannerVisible(false);
    }
    // A video is wanted 60 seconds before either reward's cooldown ends. With a delay of 300
    // seconds, loading may start after 240. A delay under 60 makes the limit negative, so a reward
    // just taken is due for loading at once.
    const bool rewardedDue =
        DateTime::TotalSecondsBetween(lastShowRewardTime4request, now) > showRewardDelaySec - preloadAheadSec ||
        DateTime::TotalSecondsBetween(lastShowDoubleRewardTime4request, now) > showDoubleRewardDelaySec - preloadAheadSec;
    // A load needs all of this: over 3 seconds since the last request or answer, no request still
    // open, and no video already waiting.
    if (rewardedDue && unscaled - rewardedVideoLastRequestTime > requestSpacingSec && !rewardedVideoRequested &&
        !network->CanShow(Format::Rewarded)) {
        rewardedVideoRequested = true;
        rewardedVideoLastRequestTime = unscaled;
        network->Load(Format::Rewarded, AdUnitId(Format::Rewarded, rewardedVideoRequestType));
    }
    // Placed after the rewarded video, which still loads for players whose full-screen ads are
    // removed; everything below is for the others.
    if (FullScreenAdsRemoved() || showInterstitialDelaySec <= 0) return;
    const double sinceFullScreen = DateTime::TotalSecondsBetween(lastShowInterstitialTime4request, now);
    if (sinceFullScreen > showInterstitialDelaySec - preloadAheadSec &&
        unscaled - interstitialLastRequestTime > requestSpacingSec && !interstitialRequested &&
        !network->CanShow(Format::Interstitial)) {
        interstitialRequested = true;
        interstitialLastRequestTime = unscaled;
        network->Load(Format::Interstitial, AdUnitId(Format::Interstitial, interstitialRequestType));
    }
    // Loads 5 seconds earlier than the plain interstitial, and not at all while the display chance
    // is 0, since the draw could not pick it.
    if (rewardedInterstitialDisplayChancePercent > 0 &&
        sinceFullScreen > showInterstitialDelaySec - rewardedInterstitialAheadSec && !rewardedInterstitialRequested &&
        !network->CanShow(Format::RewardedInterstitial)) {
        rewardedInterstitialRequested = true;
        network->Load(Format::RewardedInterstitial, AdUnitId(Format::RewardedInterstitial, AdUnitRequestType::Optimized));
    }
}

void AdsManager::StepVisibility() {
    // Changes between two frames merge into one call with the latest state: an ad that opens and
    // closes within one step reports just false.
    if (!fullScreenAdVisibleChanged) return;
    fullScreenAdVisibleChanged = false;
    // A copy is walked because a listener may add or remove listeners while it is called, which
    // would invalidate iterators into the live list.
    const std::vector<Listener> listeners = showFullScreenListeners;
    for (const Listener& l : listeners) l.call(fullScreenAdVisible);
}

// Releasing waits for the update, so an ad is not destroyed from inside the network callback that
// reported its closing or failure.
void AdsManager::StepReleases() {
    const std::pair<bool*, Format> kinds[] = {{&destroyInterstitialAfterClose, Format::Interstitial},
                                              {&destroyRewardedInterstitialAfterClose, Format::RewardedInterstitial},
                                              {&destroyRewardedAfterClose, Format::Rewarded}};
    for (const auto& [flag, format] : kinds) {
        if (!*flag) continue;
        *flag = false;
        network->Release(format);
    }
}

// Runs once for each closing or earned reward. An earned reward starts the cooldown of its kind
// and stores the time; a video closed early leaves the cooldown untouched, so the player may try
// again.
void AdsManager::StepRewardedVideoCompletion() {
    if (!rewardedVideoClosed) return;
    rewardedVideoClosed = false;
    if (rewardedVideoCompleted) {
        const DateTime now = DateTime::Now();
        if (showReward == eVideoRewardType::doubleReward) {
            lastShowDoubleRewardTime = lastShowDoubleRewardTime4request = now;
            StoreTime(doubleRewardedTimeKey, now);
            // A double reward also sets the full-screen cooldown to half, whatever was left of it
            // before.
            lastShowInterstitialTime = lastShowInterstitialTime4request = now.addSeconds(-showInterstitialDelaySec / 2.0);
        } else {
            lastShowRewardTime = lastShowRewardTime4request = now;
            StoreTime(rewardedTimeKey, now);
        }
    }
    // The field is emptied before the call, so a callback that requests another video does not
    // lose the new callback.
    if (RewardCallback r = std::exchange(finishedRewardCallback, nullptr))
        r(rewardedVideoCompleted, showReward, showRewardParam1, showRewardParam2);
    rewardedVideoCompleted = false;
}

void AdsManager::StepRewardedInterstitialCompletion() {
    if (!rewardedInterstitialClosed) return;
    rewardedInterstitialClosed = false;
    if (RewardCallback r = std::exchange(finishedRewardedInterstitialCallback, nullptr))
        r(rewardedInterstitialCompleted, showRewardedInterstitialType, showRewardedInterstitialParam1,
          showRewardedInterstitialParam2);
    rewardedInterstitialCompleted = false;
}

void AdsManager::StepBanner() {
    // Hiding comes before the show test, so a banner that loads while it is wanted ends this frame
    // visible.
    if (banner.hideAfterLoad) {
        banner.hideAfterLoad = false;
        network->SetBannerVisible(false);
    }
    // Tested before the showing below sets it, so the banner is placed once when shown and again
    // on the next frame.
    if (banner.positionUpdate) {
        banner.positionUpdate = false;
        network->PlaceBannerAtBottom();
    }
    if (requestShowBanner && !BannerRemoved() && !banner.shown && banner.loaded && banner.exists) {
        network->SetBannerVisible(true);
        network->PlaceBannerAtBottom();
        banner.shown = true;
        // Asks for that second placement.
        banner.positionUpdate = true;
    } else if (!requestShowBanner && banner.shown) {
        network->SetBannerVisible(false);
        banner.shown = false;
    }
}

// ---- The network's answers ----------------------------------------------------------

void AdsManager::OnAdLoaded(Format format, bool success, const std::string& error) {
    Log(std::string(KindName(format)) + (success ? " loaded" : " failed to load: " + error));
    const float unscaled = Time::unscaledTime();
    switch (format) {
        case Format::Banner:
            // A loaded banner is marked for hiding again, so that it does not appear before
            // ShowBanner has asked for it.
            if (success) banner.loaded = banner.hideAfterLoad = true;
            return;
        case Format::Interstitial:
            interstitialRequested = false;
            // Stamping the answer's time too keeps StepLoadAds from loading again for 3 seconds,
            // by which time StepReleases has given up the failed ad.
            interstitialLastRequestTime = unscaled;
            if (success) return;
            destroyInterstitialAfterClose = true;
            // A failed optimized request is retried soon as standard. If standard fails too,
            // loading backs off: with a delay of 300 seconds the next try comes after about 240,
            // as optimized again when config allows it. The time that gates showing is not moved.
            if (interstitialRequestType == AdUnitRequestType::Optimized) {
                interstitialRequestType = AdUnitRequestType::Standard;
            } else {
                lastShowInterstitialTime4request = DateTime::Now();
                if (interstitialCanUseOptimized) interstitialRequestType = AdUnitRequestType::Optimized;
            }
            return;
        case Format::Rewarded:
            rewardedVideoRequested = false;
            rewardedVideoLastRequestTime = unscaled;
            if (success) return;
            destroyRewardedAfterClose = true;
            if (rewardedVideoRequestType == AdUnitRequestType::Optimized) {
                rewardedVideoRequestType = AdUnitRequestType::Standard;
            } else {
                // The loading times are set ahead of now, a longer pause than for interstitials.
                // With a normal delay of 300 seconds, loading for that reward is due after 300 +
                // 240 = 540. The double reward counts from the same moment with its own delay, and
                // the earlier of the two triggers the load.
                lastShowRewardTime4request = lastShowDoubleRewardTime4request =
                    DateTime::Now().addSeconds(showRewardDelaySec);
                if (rewardedVideoCanUseOptimized) rewardedVideoRequestType = AdUnitRequestType::Optimized;
            }
            return;
        case Format::RewardedInterstitial:
            rewardedInterstitialRequested = false;
            if (!success) destroyRewardedInterstitialAfterClose = true;
            return;
    }
}

void AdsManager::OnShowFullScreen(bool visible) {
    fullScreenAdRequested = false;
    // Repeated reports of the same state are ignored, so a failure to show an ad that never opened
    // does not reach the listeners.
    if (visible == fullScreenAdVisible) return;
    fullScreenAdVisible = visible;
    fullScreenAdVisibleChanged = true;
}

// Also used when an ad fails to show, so its requester still gets an answer of false through the
// completion steps.
void AdsManager::OnFullScreenClosed(Format format) {
    OnShowFullScreen(false);
    switch (format) {
        case Format::Interstitial: destroyInterstitialAfterClose = true; break;
        case Format::Rewarded:
            // A reward earned earlier in the same frame has already set both flags; writing false
            // here would take it away.
            if (!rewardedVideoClosed) {
                rewardedVideoClosed = true;
                rewardedVideoCompleted = false;
            }
            destroyRewardedAfterClose = true;
            break;
        case Format::RewardedInterstitial:
            if (!rewardedInterstitialClosed) {
                rewardedInterstitialClosed = true;
                rewardedInterstitialCompleted = false;
            }
            destroyRewardedInterstitialAfterClose = true;
            break;
        case Format::Banner: break;
    }
}

void AdsManager::OnAdEvent(Format format, AdEvent event, const std::string& info) {
    Log(std::string(KindName(format)) + " " + EventName(event) + (info.empty() ? "" : ": " + info));
    switch (event) {
        case AdEvent::Opened: OnShowFullScreen(true); return;
        case AdEvent::Closed: OnFullScreenClosed(format); return;
        case AdEvent::FailedToShow:
            if (format == Format::Banner) return;
            OnFullScreenClosed(format);
            // Failing to show backs off like a standard load that failed, so the same kind is not
            // fetched again at once.
            if (format == Format::Rewarded)
                lastShowRewardTime4request = lastShowDoubleRewardTime4request =
                    DateTime::Now().addSeconds(showRewardDelaySec);
            return;
        case AdEvent::RewardEarned:
            if (format == Format::Rewarded) {
                // An earned reward counts as closed, so the requester is paid on the next update
                // even if the closing event comes later. That late event sets the closed flag
                // again with no reward, but the callback has been taken by then, so the same
                // request is not answered twice.
                rewardedVideoClosed = rewardedVideoCompleted = true;
            } else if (format == Format::RewardedInterstitial) {
                rewardedInterstitialClosed = rewardedInterstitialCompleted = true;
                destroyRewardedInterstitialAfterClose = true;
            }
            return;
        case AdEvent::Paid:
            if (format != Format::Banner) OnShowFullScreen(false);
            return;
        case AdEvent::Clicked:
        case AdEvent::Impression: return;
    }
}

// Puts the class-wide state back: no instance, switches off, no forced area, and a log clock that
// starts again at the next use.
void AdsManager::ResetForTests() {
    instance = nullptr;
    testLog = testIgnoreRemovedAds = testDevices = testAdUnits = testDevicesUMP = false;
    testAreaUMP = -1;
    logStart.reset();
}

REGISTER_TEST_RESET(AdsManager)
