// The advertising manager against a scripted network on a phone build: start-up through
// consent, preloading paced by the clocks, one reward callback for earned-and-closed in
// either order, the delays and the stored video times, interstitials off when ads are
// removed or the delay is 0, the request-type fallback after failed loads, and the banner.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/GameConfig.h"
#include "frame/Platform.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/ads/ScriptedOfferWall.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/Prefs.h"
#include "platform/text/DateTime.h"
#include "screens/Mission_UI.h"
#include "shop/AdsManager.h"
#include "state/Player.h"
#include "state/Special.h"
#include "support/PlayerFixture.h"
#include "support/PlayerWrite.h"

namespace {

using Ads::AdEvent;
using Ads::Format;
using Answer = Ads::ScriptedAdNetwork::LoadAnswer;

// Drives an AdsManager with a scripted network and, where asked, a scripted offer wall, so that
// loads, closings and rewards happen exactly when a test says so. Make builds the manager with a
// configuration, Pass moves the wall clock and the game time, and Watch shows a video and raises
// the user's events. The manager acts on events and clocks as frames run, so frames have to follow
// nearly every step before its answer can be checked. Stored times and pending rewards are read
// back through Prefs.
class AdsManagerFlowTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // A fixed clock makes the remaining seconds and the stored times exact, so tests can
        // compare them for equality.
        DateTime::SetNowOverride(DateTime(2026, 6, 1, 12));
        Platform::android = true;
    }
    void TearDown() override {
        // The override is static and would otherwise still hold in the tests that follow.
        DateTime::SetNowOverride(std::nullopt);
        PlayerFixture::TearDown();
    }
    // The manager with the scripted network, the configuration given and `frames` run.
    void Make(const std::string& config = "", int frames = 5) {
        // The configuration is in place before the manager exists, so its very first frames
        // already go by it.
        GameConfig::configValues = std::make_shared<GameConfig::ConfigList>(GameConfig::ReadConfigValues(config));
        GameConfig::isInitialized = true;
        ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
        auto owned = std::make_unique<Ads::ScriptedAdNetwork>();
        // The manager takes ownership below; this pointer only observes and must not be used once
        // the manager is gone.
        net = owned.get();
        net->answers = answers;
        ads->UseNetwork(std::move(owned));
        if (withOfferWall) {
            auto ownedWall = std::make_unique<Ads::ScriptedOfferWall>();
            wall = ownedWall.get();
            ads->UseOfferWall(std::move(ownedWall));
            ads->offerWallHost = GameObject::Create("OfferWallHost");
            // Starts inactive, so that a test can see the manager switch it on.
            ads->offerWallHost->SetActive(false);
        }
        Frames(frames);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(1.0f / 60);
    }
    // Seconds of wall clock and of game time pass (the preloading waits on both).
    static void Pass(double seconds) {
        // The wall clock jumps the full time first, while game time runs for at most 6 s in steps
        // of 0.25 s. That covers the game-time waits of up to 5 s and keeps a call such as
        // Pass(500) short.
        DateTime::AdvanceNowOverride(seconds);
        for (double t = 0; t < std::min(seconds, 6.0); t += 0.25) Engine::Get().RunFrame(0.25f);
        Frames(2);
    }
    // Shows a rewarded video and has the user do `events` with it; the callbacks' results.
    std::vector<bool> Watch(eVideoRewardType type, std::vector<AdEvent> events) {
        // A list rather than a flag: empty means never answered, and two entries would mean that
        // one video was paid twice.
        std::vector<bool> results;
        AdsManager::ShowRewardedVideo(type, 4, 5, [&results](bool done, eVideoRewardType, int p1, int p2) {
            // 4 and 5 give 45, while swapped parameters would give 54.
            EXPECT_EQ(p1 * 10 + p2, 45) << "the parameters come back as given";
            results.push_back(done);
        });
        Frames(1);
        // The events are raised with no frame in between, so the manager meets them together and
        // has to settle on one answer in the frames that follow.
        for (AdEvent e : events) net->Raise(Format::Rewarded, e);
        Frames(3);
        return results;
    }
    // Make reads this and the offer wall switch below, so a test sets them before calling it.
    std::map<Format, Answer> answers;
    bool withOfferWall = false;
    AdsManager* ads = nullptr;
    Ads::ScriptedAdNetwork* net = nullptr;
    Ads::ScriptedOfferWall* wall = nullptr;
};

TEST_F(AdsManagerFlowTest, ConsentThenTheNetworkThenAPreloadedVideoPaysOnceInEitherEventOrder) {
    Make();
    ASSERT_TRUE(ads->initialized);
    EXPECT_TRUE(net->initialized);
    EXPECT_EQ(net->Loads(Format::Rewarded), 0) << "the first request waits 3 s of game time";
    // 4 s of game time is enough for the 3 s wait before the first request.
    Pass(4);
    EXPECT_EQ(net->Loads(Format::Rewarded), 1) << "a video is requested at once: no stored time";
    EXPECT_EQ(net->Loads(Format::Banner), 0) << "no banner unless the configuration asks for it";
    ASSERT_TRUE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));

    EXPECT_EQ(Watch(eVideoRewardType::normal, {AdEvent::RewardEarned, AdEvent::Closed}), std::vector<bool>{true});
    // The normal kind now waits its 120 s; the double kind has its own clock.
    EXPECT_EQ(AdsManager::GetWatchRewardedVideoRemainingTimeSec(eVideoRewardType::normal), 120);
    EXPECT_EQ(AdsManager::GetWatchRewardedVideoRemainingTimeSec(eVideoRewardType::doubleReward), 0);
    // The time goes into Prefs as text, in the form the manager reads at its start, so the delay
    // outlasts the session.
    EXPECT_EQ(Prefs::GetString("RewardedVideoLastTime"), DateTime::Now().toSortableString());
    Pass(4);
    ASSERT_TRUE(net->Holds(Format::Rewarded)) << "the next one preloaded after the release";
    EXPECT_TRUE(AdsManager::CanShowRewardedVideo(eVideoRewardType::doubleReward));
    EXPECT_FALSE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));

    // Closed first, earned before the next frame: still one callback, completed.
    EXPECT_EQ(Watch(eVideoRewardType::doubleReward, {AdEvent::Closed, AdEvent::RewardEarned}), std::vector<bool>{true});
    // Showing a video uses it up, so time has to pass for the next one to load before Watch can
    // show it.
    Pass(4);
    // Closed before the reward: answered not completed.
    EXPECT_EQ(Watch(eVideoRewardType::doubleReward, {AdEvent::Closed}), std::vector<bool>{false});
}

TEST_F(AdsManagerFlowTest, AVideoClosedEarlyAnswersNotCompletedAndARefusedRequestIsNeverAnswered) {
    Make();
    Pass(4);
    EXPECT_EQ(Watch(eVideoRewardType::normal, {AdEvent::Closed}), std::vector<bool>{false});
    // Only a completed video starts the wait; after an early closing the player may try again at
    // once.
    EXPECT_EQ(AdsManager::GetWatchRewardedVideoRemainingTimeSec(eVideoRewardType::normal), 0) << "no clock changed";
    // Nothing loaded now (the shown one was released): stored, never answered.
    int calls = 0;
    AdsManager::ShowRewardedVideo(eVideoRewardType::normal, 0, 0, [&](bool, eVideoRewardType, int, int) { ++calls; });
    Frames(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(AdsManagerFlowTest, ConsentFailuresAndNoAdsBuildsLeaveEverythingOff) {
    struct Case {
        const char* name;
        std::string infoError, formError;
        bool canRequest;
        bool noAds;
    };
    // Each row has a single reason to stop. In the rows with an error and in the no-ads row
    // requests are allowed, so the refusal cannot come from that flag.
    const Case cases[] = {{"consent information failed", "offline", "", true, false},
                          {"consent form failed", "", "dismissed", true, false},
                          {"consent refused", "", "", false, false},
                          {"a no-ads build", "", "", true, true}};
    for (const Case& c : cases) {
        Platform::noAds = c.noAds;
        GameConfig::configValues = std::make_shared<GameConfig::ConfigList>();
        ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
        auto owned = std::make_unique<Ads::ScriptedAdNetwork>();
        net = owned.get();
        // The consent answers must be set before the manager receives the network, which is why
        // this test does not use Make.
        net->consentInfoError = c.infoError;
        net->consentFormError = c.formError;
        net->canRequestAds = c.canRequest;
        ads->UseNetwork(std::move(owned));
        Frames(6);
        EXPECT_FALSE(net->initialized) << c.name;
        EXPECT_TRUE(net->loads.empty()) << c.name;
        // -1 says that videos are not available at all, as opposed to 0, which says that the wait
        // is over.
        EXPECT_EQ(AdsManager::GetWatchRewardedVideoRemainingTimeSec(eVideoRewardType::normal), -1) << c.name;
        EXPECT_FALSE(AdsManager::IsEditAdsConsentWindowAvailable()) << c.name;
        // The manager goes before the next case, so that each one runs its own start-up and
        // consent.
        Object::DestroyImmediate(ads->gameObject());
        Platform::noAds = false;
    }
}

TEST_F(AdsManagerFlowTest, InterstitialsKeepTheirDelayAndStayOffForPayingPlayersOrAZeroDelay) {
    // The interstitial clock starts half its delay back: the first is requested after 60 s
    // and may be shown after 120 s.
    Make();
    EXPECT_EQ(net->Loads(Format::Interstitial), 0);
    Pass(61);
    ASSERT_EQ(net->Loads(Format::Interstitial), 1);
    EXPECT_FALSE(AdsManager::CanShowFullScreenAd());
    // 61 s and 60 s make 121 s, just past the 120 s before the first showing. The ad was loaded
    // before that but held back.
    Pass(60);
    ASSERT_TRUE(AdsManager::CanShowFullScreenAd());
    AdsManager::ShowFullScreenAd();
    EXPECT_TRUE(AdsManager::IsFullScreenAdRequested());
    Frames(2);
    EXPECT_TRUE(AdsManager::IsFullScreenAdVisible());
    net->Raise(Format::Interstitial, AdEvent::Closed);
    Frames(2);
    EXPECT_FALSE(AdsManager::IsFullScreenAdVisible());
    Pass(150);
    EXPECT_FALSE(AdsManager::CanShowFullScreenAd()) << "240 s after the last one";

    // A purchase in the log removes full-screen ads; rewarded videos go on.
    Player::AddInAppPurchaseLog("c2t1X2dhbGVib3JuMl9nb2xkXzEwMDB8R09PR0xFfEJVWXwtMQ==");
    // 150 s and 100 s together pass the 240 s delay, so only the purchase can still hold the ad
    // back.
    Pass(100);
    EXPECT_FALSE(AdsManager::CanShowFullScreenAd());
    EXPECT_TRUE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));
    Object::DestroyImmediate(ads->gameObject());
    // Without the purchase in the log the player counts as not paying again, so in the next part
    // only the zero delay can keep the ads off.
    PlayerWrite(Player::inAppPurchasesLog).clear();

    // The chance of 100 percent rules out luck as the reason why no rewarded interstitial is
    // requested or drawn.
    Make("InterstitialAdDelaySec = 0\nRewardedInterstitialDisplayChancePercent = 100\n");
    Pass(500);
    EXPECT_EQ(net->Loads(Format::Interstitial) + net->Loads(Format::RewardedInterstitial), 0);
    EXPECT_FALSE(AdsManager::DrawShowRewardedInterstitialAd());
    EXPECT_EQ(net->Loads(Format::Rewarded), 1);
}

TEST_F(AdsManagerFlowTest, FailedLoadsFallBackFromTheOptimizedToTheStandardUnitAndWait) {
    // Set before Make, so that the very first request already fails.
    answers[Format::Rewarded] = Answer::NoFill;
    Make();
    Pass(4);
    ASSERT_EQ(net->Loads(Format::Rewarded), 1);
    Pass(4);  // 3 s apart, with the standard unit now
    ASSERT_EQ(net->Loads(Format::Rewarded), 2);
    EXPECT_EQ(ads->rewardedVideoRequestType, AdsManager::AdUnitRequestType::Optimized)
        << "the standard one failed too: back to the optimized unit";
    // After a failed standard request the request clocks move a delay ahead: 2 x 120 - 60 s.
    Pass(170);
    EXPECT_EQ(net->Loads(Format::Rewarded), 2);
    // The wait is 180 s: 170 s fell short of it and 185 s passes it. This call also runs 6 s of
    // game time, enough for two requests 3 s apart.
    Pass(15);
    EXPECT_EQ(net->Loads(Format::Rewarded), 4) << "the optimized unit again, and 3 s later the standard one";
}

TEST_F(AdsManagerFlowTest, AStoredTimeInTheFutureKeepsVideosBackAndAConfigDownloadTakesEffect) {
    Prefs::SetString("RewardedVideoLastTime", DateTime::Now().addSeconds(100).toSortableString());
    Make();
    // The stored time lies 100 s ahead and the delay of 120 s counts from it, which makes 220.
    EXPECT_EQ(AdsManager::GetWatchRewardedVideoRemainingTimeSec(eVideoRewardType::normal), 220);
    EXPECT_FALSE(AdsManager::CanShowRewardedVideo(eVideoRewardType::normal));
    GameConfig::configValues =
        std::make_shared<GameConfig::ConfigList>(GameConfig::ReadConfigValues("RewardedVideoDelaySec = 30\n"));
    ads->InitFromConfig();
    // The stored time stays and only the delay changes: 100 + 30 = 130.
    EXPECT_EQ(AdsManager::GetWatchRewardedVideoRemainingTimeSec(eVideoRewardType::normal), 130);
}

TEST_F(AdsManagerFlowTest, TheBannerShowsWhenTheConfigurationAllowsAndAScreenAsks) {
    Make("ShowBannerInMainMenu = 1\n");
    ASSERT_EQ(net->Loads(Format::Banner), 1);
    // The configuration alone loads the banner; it stays hidden until a screen calls ShowBanner.
    EXPECT_FALSE(net->bannerVisible);
    AdsManager::ShowBanner();
    Frames(2);
    EXPECT_TRUE(net->bannerVisible);
    AdsManager::HideBanner();
    Frames(1);
    EXPECT_FALSE(net->bannerVisible);
}

TEST_F(AdsManagerFlowTest, OfferWallCurrencyIsSpentWholeOnceAndPaidAsGoldByTheHud) {
    Platform::google = true;
    withOfferWall = true;
    Make("", 8);
    ASSERT_TRUE(ads->offerWallSdkEnabled);
    EXPECT_TRUE(ads->offerWallHost->activeSelf());
    EXPECT_EQ(wall->placements, std::vector<std::string>{"Offerwall"});
    EXPECT_TRUE(AdsManager::IsOfferWallAvailable());
    EXPECT_TRUE(wall->spends.empty()) << "a balance of 0 starts no spend";

    // 250 earned: the balance is asked 1 s later, spent whole, and handed to the HUD once.
    wall->Earn(250);
    Frames(2);
    // Counted just before the wait, so that the check can ask for exactly one more request.
    const int asked = wall->balanceRequests;
    Pass(1.5);
    EXPECT_EQ(wall->balanceRequests, asked + 1);
    EXPECT_EQ(wall->spends, std::vector<int>{250});
    // No gold is paid at this point: the amount waits under this key until the HUD collects it.
    EXPECT_EQ(Prefs::GetInt("IronSrcOfferWallValue"), 250);
    EXPECT_EQ(wall->balance, 0);

    // While a spend is outstanding a second balance answer starts none.
    wall->answerSpends = false;
    wall->Earn(40);
    Pass(1.5);
    // The spend of 40 has had no answer, so this balance still shows the currency. Spending it
    // again would pay the player twice.
    wall->RequestBalance();
    Frames(2);
    EXPECT_EQ(wall->spends, (std::vector<int>{250, 40}));

    // Shown and dismissed: unavailable until the content is loaded again, balance 5 s later.
    AdsManager::ShowOfferWall();
    Frames(2);
    EXPECT_TRUE(AdsManager::IsFullScreenAdVisible());
    wall->Dismiss();
    // One frame only, so that the check falls between the dismissal and the reloading; two more
    // frames bring the content back.
    Engine::Get().RunFrame(1.0f / 60);
    EXPECT_FALSE(AdsManager::IsOfferWallAvailable());
    Frames(2);
    EXPECT_TRUE(AdsManager::IsOfferWallAvailable());
    const int beforeDismissBalance = wall->balanceRequests;
    // 4 s and then 2 s more lie on either side of the 5 s wait, so the request is neither early
    // nor missing.
    Pass(4);
    EXPECT_EQ(wall->balanceRequests, beforeDismissBalance);
    Pass(2);
    EXPECT_EQ(wall->balanceRequests, beforeDismissBalance + 1);
}

TEST_F(AdsManagerFlowTest, TheOfferWallRunsOnlyOnGooglePlayAndTheConfigurationMayHideIt) {
    withOfferWall = true;
    Platform::google = false;
    Make();
    EXPECT_FALSE(ads->offerWallSdkEnabled) << "not a Google Play build";
    // The wall was handed over but neither connected nor asked for a placement.
    EXPECT_TRUE(wall->connectKey.empty() && wall->placements.empty());
    Object::DestroyImmediate(ads->gameObject());

    Platform::google = true;
    // The setting hides the wall from the player without disabling its SDK, so currency already
    // earned can still be collected.
    Make("Android_OfferwallFromTapjoy = 0\n");
    EXPECT_TRUE(ads->offerWallSdkEnabled) << "it still collects the currency";
    EXPECT_FALSE(AdsManager::IsOfferWallAvailable());
    AdsManager::ShowOfferWall();
    // ShowOfferWall checks availability itself, so a call while the wall is hidden does nothing.
    EXPECT_EQ(wall->shows, 0);
}

TEST_F(AdsManagerFlowTest, TheHudPaysThePendingOfferWallGoldInOneGo) {
    // Pending rewards add up under one key, so the second 50 must not replace the first.
    Mission_UI::AddRewardFromIronSrcOfferWall(50);
    Mission_UI::AddRewardFromIronSrcOfferWall(50);
    EXPECT_EQ(Prefs::GetInt("IronSrcOfferWallValue"), 100);
    // Read before the HUD exists, so that the payment shows as the difference.
    const int gold = Player::GetGold();
    GameObject::Create("Mission_UI")->AddComponent<Mission_UI>();
    for (int i = 0; i < 10; ++i) Engine::Get().RunFrame(0.25f);
    EXPECT_EQ(Player::GetGold(), gold + 100);
    // The key goes with the payment, or the next HUD would pay the same gold again.
    EXPECT_FALSE(Prefs::HasKey("IronSrcOfferWallValue"));
}

}  // namespace
