#include "shop/AdsManager.h"

#include <optional>

#include "platform/core/Singleton.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "shop/ShowRewardedInterstitialAd.h"

REGISTER_COMPONENT(AdsManager, Component)

namespace {
// Real time of the first use of the class: the origin of the log's time stamps.
std::optional<double> logStart;

double SecondsSinceLogStart() {
    double now = Time::realtimeSinceStartupAsDouble();
    if (!logStart) logStart = now;
    return now - *logStart;
}
}  // namespace

// No advertising SDK is linked into this build, so no manager ever holds a loaded
// interstitial, rewarded video or rewarded interstitial: the questions below answer no and
// nothing is shown.

void AdsManager::Log(const std::string& text) {
    double seconds = SecondsSinceLogStart();
    if (!testLog) return;
    ::Log::Info("Ads: (" + Invariant::Format(seconds, "F1") + ") " + text);
}

void AdsManager::ShowTripAd() {
    if (DrawShowRewardedInterstitialAd() || (CanShowRewardedInterstitialAd() && !CanShowFullScreenAd())) {
        Log("canShowAdsInCurrentTrip -> ShowRewardedInterstitialAd.show");
        ShowRewardedInterstitialAd::show = true;
    } else {
        Log("canShowAdsInCurrentTrip -> ShowFullScreenAd");
        ShowFullScreenAd();
    }
}

void AdsManager::ShowFullScreenAd() {
    Log("ShowFullScreenAd");
    if (instance) Log("ShowFullScreenAd - no interstitial loaded");
}

void AdsManager::ShowBanner() {
    Log("ShowBanner");
    if (instance) instance->requestShowBanner = true;
}

void AdsManager::HideBanner() {
    Log("HideBanner");
    if (instance) instance->requestShowBanner = false;
}

bool AdsManager::CanShowFullScreenAd() {
    SecondsSinceLogStart();
    return false;
}

bool AdsManager::CanShowRewardedInterstitialAd() {
    SecondsSinceLogStart();
    return false;
}

bool AdsManager::CanShowRewardedVideo(eVideoRewardType /*type*/) {
    SecondsSinceLogStart();
    return instance && rewardedAdLoaded && rewardedAdLoaded();
}

void AdsManager::ShowRewardedVideo(eVideoRewardType type, int param1, int param2, RewardCallback finished) {
    if (!instance) {
        Log("ShowRewardedVideo -> !instance");
        return;
    }
    instance->showReward = type;
    instance->showRewardParam1 = param1;
    instance->showRewardParam2 = param2;
    instance->finishedRewardCallback = std::move(finished);
    if (!CanShowRewardedVideo(type)) {
        Log("ShowRewardedVideo -> !Can");
        return;
    }
}

bool AdsManager::DrawShowRewardedInterstitialAd() {
    Log("DrawShowRewardedInterstitialAd -> no rewarded interstitial loaded");
    return false;
}

void AdsManager::Awake() { KeepFirstInstance(instance, this); }

void AdsManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void AdsManager::ResetForTests() {
    instance = nullptr;
    testLog = false;
    rewardedAdLoaded = nullptr;
    fullScreenAdVisible = false;
    logStart.reset();
}

REGISTER_TEST_RESET(AdsManager)
