// The rewarded interstitial's countdown window against a scripted ad network: armed, it
// counts 6 to 1 and shows the ad, pays once when the reward is earned and waits for Close;
// a skip closes it and moves the interstitial clock to half its delay ago; an ad closed
// early pays nothing; a start without the flag removes the component and shows the HUD.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/GameConfig.h"
#include "frame/Platform.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"
#include "platform/text/DateTime.h"
#include "shop/AdsManager.h"
#include "shop/ShowRewardedInterstitialAd.h"
#include "state/Player.h"
#include "support/PlayerFixture.h"
#include "ui/game/IngameUI.h"

namespace {

using Ads::AdEvent;

class ShowRewardedInterstitialAdTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        DateTime::SetNowOverride(DateTime(2026, 6, 1, 12));
        Platform::android = true;
        GameConfig::configValues = std::make_shared<GameConfig::ConfigList>(GameConfig::ReadConfigValues(
            "WatchRewardVideoAdGold = 150\nInterstitialAdDelaySec = 240\nRewardedInterstitialDisplayChancePercent = 100\n"));
        GameConfig::isInitialized = true;
        Player::Init();
        ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
        auto owned = std::make_unique<Ads::ScriptedAdNetwork>();
        net = owned.get();
        ads->UseNetwork(std::move(owned));
        hud = GameObject::Create("HUD");
        hud->AddComponent<IngameUI>();
        // The interstitial delay passes and the rewarded interstitial is loaded.
        for (int i = 0; i < 20; ++i) {
            DateTime::AdvanceNowOverride(15);
            Engine::Get().RunFrame(0.5f);
        }
        ASSERT_TRUE(AdsManager::CanShowRewardedInterstitialAd());
    }
    void TearDown() override {
        DateTime::SetNowOverride(std::nullopt);
        PlayerFixture::TearDown();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(1.0f / 60);
    }
    // The window's component with its widgets, armed or not, after its first frame.
    // Held by a reference that knows when the window is gone: an unarmed one removes itself
    // in its first frame.
    Ref<ShowRewardedInterstitialAd> Open(bool armed) {
        ShowRewardedInterstitialAd::show = armed;
        GameObject* go = GameObject::Create("RewardedInterstitial");
        window = GameObject::Create("Window");
        window->transform()->SetParent(go->transform());
        window->SetActive(false);
        auto* w = go->AddComponent<ShowRewardedInterstitialAd>();
        w->wnd = window;
        reward = GameObject::Create("Reward")->AddComponent<TextMesh>();
        countdown = GameObject::Create("Countdown")->AddComponent<TextMesh>();
        w->textReward = reward;
        w->textCountdown = countdown;
        w->buttonSkip = skip = GameObject::Create("Skip");
        w->buttonClose = close = GameObject::Create("Close");
        Ref<ShowRewardedInterstitialAd> held(w);
        Frames(1);
        return held;
    }
    // Plays the countdown to its end, noting each whole second shown.
    std::string CountDown() {
        std::string seen;
        for (int frame = 0; frame < 8 * 60 && skip->activeSelf(); ++frame) {
            const size_t digit = countdown->text().find_first_of("0123456789");
            const char shown = digit == std::string::npos ? '?' : countdown->text()[digit];
            if (seen.empty() || seen.back() != shown) seen += shown;
            Frames(1);
        }
        return seen;
    }

    AdsManager* ads = nullptr;
    Ads::ScriptedAdNetwork* net = nullptr;
    GameObject* hud = nullptr;
    GameObject *window = nullptr, *skip = nullptr, *close = nullptr;
    TextMesh *reward = nullptr, *countdown = nullptr;
};

TEST_F(ShowRewardedInterstitialAdTest, CountsDownShowsTheAdAndPaysOnce) {
    net->viewer = {AdEvent::RewardEarned, AdEvent::Closed};
    const int gold = Player::GetGold();
    Ref<ShowRewardedInterstitialAd> w = Open(true);
    EXPECT_FALSE(ShowRewardedInterstitialAd::show) << "the flag is taken";
    EXPECT_TRUE(window->activeSelf());
    EXPECT_FALSE(IngameUI::IsVisible());
    EXPECT_EQ(reward->text(), "Watch a short advertisement and receive 150 gold!");
    EXPECT_EQ(CountDown(), "654321");
    EXPECT_FALSE(countdown->gameObject()->activeSelf());
    Frames(10);
    EXPECT_EQ(Player::GetGold(), gold + 150);
    EXPECT_EQ(reward->text(), "You received 150 gold. Thank you!");
    EXPECT_TRUE(close->activeSelf());
    EXPECT_TRUE(w) << "it waits for Close";
    w->OnAdFinished(true, eVideoRewardType::normal, 150, 0);
    EXPECT_EQ(Player::GetGold(), gold + 150) << "once per window";
    w->OnRIClose();
    Frames(1);
    EXPECT_FALSE(w);
    EXPECT_TRUE(IngameUI::IsVisible());
}

TEST_F(ShowRewardedInterstitialAdTest, AnAdClosedEarlyPaysNothing) {
    net->viewer = {AdEvent::Closed};
    const int gold = Player::GetGold();
    Ref<ShowRewardedInterstitialAd> w = Open(true);
    CountDown();
    Frames(10);
    EXPECT_EQ(Player::GetGold(), gold);
    EXPECT_FALSE(w) << "it closed itself";
    EXPECT_TRUE(IngameUI::IsVisible());
}

TEST_F(ShowRewardedInterstitialAdTest, SkipClosesAndMovesTheInterstitialClockToHalfTheDelay) {
    Ref<ShowRewardedInterstitialAd> w = Open(true);
    Frames(4 * 60);
    w->OnRISkip();
    Frames(1);
    EXPECT_FALSE(w);
    EXPECT_TRUE(IngameUI::IsVisible());
    EXPECT_NEAR(DateTime::TotalSecondsBetween(ads->lastShowInterstitialTime, DateTime::Now()), 120, 1);
    EXPECT_TRUE(net->shows.empty());
}

TEST_F(ShowRewardedInterstitialAdTest, UnarmedItRemovesItselfAndShowsTheHud) {
    IngameUI::Hide();
    Ref<ShowRewardedInterstitialAd> w = Open(false);
    Frames(1);
    EXPECT_FALSE(w);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_TRUE(IngameUI::IsVisible());
}

}  // namespace
