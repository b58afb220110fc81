/*
 * Runs one countdown window from Start to Close and pays its gold when the ad reports completion.
 * Start consumes the static show flag, fixes rewardValue and starts the count; Update lowers it
 * and, once it runs out, requests the ad, whose result reaches OnAdFinished. The done flag stops
 * both Update and the Skip button, while paid guards the payment. Close brings back the in-game UI
 * that Start hid.
 */
#include "shop/ShowRewardedInterstitialAd.h"

#include <string>

#include "frame/DevConsole.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "screens/ScreenWidgets.h"
#include "shop/AdsManager.h"
#include "shop/GameIAPShop.h"
#include "state/Player.h"
#include "ui/game/IngameUI.h"

REGISTER_TEST_RESET(ShowRewardedInterstitialAd)

void ShowRewardedInterstitialAd::Describe(TypeBuilder<ShowRewardedInterstitialAd>& type) {
    type.Field("wnd", &ShowRewardedInterstitialAd::wnd)
        .Field("textReward", &ShowRewardedInterstitialAd::textReward)
        .Field("textCountdown", &ShowRewardedInterstitialAd::textCountdown)
        .Field("buttonSkip", &ShowRewardedInterstitialAd::buttonSkip)
        .Field("buttonClose", &ShowRewardedInterstitialAd::buttonClose)
        .Message("OnRISkip", &ShowRewardedInterstitialAd::OnRISkip)
        .Message("OnRIClose", &ShowRewardedInterstitialAd::OnRIClose);
}
REGISTER_COMPONENT(ShowRewardedInterstitialAd, Component)

using ScreenWidgets::Print;
using ScreenWidgets::Show;

void ShowRewardedInterstitialAd::Start() {
    if (!show) {
        Close();
        return;
    }
    // The flag is static and outlives this component; left set, it would open the window again in
    // the next scene without being armed.
    show = false;
    done = false;
    IngameUI::Hide();
    Show(wnd.get(), true);
    // Read once and kept, so the offer text, the ad request and the payment all use the same
    // amount.
    rewardValue = GameIAPShop::GetWatchRewardVideoAdGold();
    Print(textReward.get(), Trl::GetFormat("tRewardedInterstitialInfo_Gold", std::to_string(rewardValue)));
    Show(buttonSkip.get(), true);
    Show(buttonClose.get(), false);
    if (textCountdown) Show(textCountdown->gameObject(), true);
    currCountdown = countdownSec;
    ShowCountdown();
}

void ShowRewardedInterstitialAd::ShowCountdown() {
    const int left = WholeSecondsLeft();
    Print(textCountdown.get(), Trl::GetFormat("tRewardedInterstitialCountdown", std::to_string(left)));
    DevConsole::Log("RewardedInterstitial: countdown " + std::to_string(left));
}

void ShowRewardedInterstitialAd::Update() {
    if (done) return;
    const int before = WholeSecondsLeft();
    currCountdown -= Time::deltaTime();
    // The text changes only with the whole second: 6.999 shows 6 until the count falls below 6.
    if (WholeSecondsLeft() == before) return;
    // The first value below 1 ends the countdown, so 0 is never shown and the ad comes about six
    // seconds after the start.
    if (currCountdown >= 1) {
        ShowCountdown();
        return;
    }
    done = true;
    Show(buttonSkip.get(), false);
    Show(buttonClose.get(), true);
    if (textCountdown) Show(textCountdown->gameObject(), false);
    // The callback goes through a Ref and checks it, because the Close button is already on show
    // and can destroy this component before the ad reports.
    AdsManager::ShowRewardedInterstitialAd(eVideoRewardType::normal, rewardValue, 0,
                                           [self = Ref<ShowRewardedInterstitialAd>(this)](
                                               bool completed, eVideoRewardType type, int p1, int p2) {
                                               if (self) self->OnAdFinished(completed, type, p1, p2);
                                           });
}

void ShowRewardedInterstitialAd::OnAdFinished(bool completed, eVideoRewardType, int, int) {
    if (!completed) {
        Close();
        return;
    }
    // One payment per window, whatever the network reports afterwards.
    if (paid) return;
    paid = true;
    Print(textReward.get(), Trl::GetFormat("tRewardedInterstitialRewarded_Gold", std::to_string(rewardValue)));
    Player::AddGold(rewardValue);
    Player::SaveAfterReward();
    DevConsole::Log("RewardedInterstitial: paid " + std::to_string(rewardValue) + " gold");
}

void ShowRewardedInterstitialAd::OnRISkip() {
    // Once the countdown has ended the ad is already requested, so a late skip is ignored.
    if (done) return;
    AdsManager::OnSkipShowRewardedInterstitialAd();
    DevConsole::Log("RewardedInterstitial: skipped");
    Close();
}

void ShowRewardedInterstitialAd::OnRIClose() { Close(); }

void ShowRewardedInterstitialAd::Close() {
    // Keeps a further Update or Skip from acting on the closed window.
    done = true;
    Show(wnd.get(), false);
    Object::Destroy(this);
    IngameUI::Show();
}
