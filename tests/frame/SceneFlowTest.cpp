// The scene flow with the game's scene files: the start scene's waits and its choice of
// the next scene, LoadingLevel's synchronous and asynchronous loads with their callbacks
// and progress bar, and the two load widgets that fade out first.
#include <functional>
#include <sstream>

#include "BootFixture.h"
#include "frame/MUI_click_LoadScene_Fade.h"
#include "frame/MUI_click_LoadScene_Progress_Fade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "ships/ShipControl.h"
#include "support/PlayerWrite.h"
#include "ui/ShowHint.h"

namespace {

// A stand-in for the sea scene: a marker and enough objects for an asynchronous load to
// take several frames.
std::string SeaScene(int filler = 0) {
    std::ostringstream s;
    s << R"({"objects": [{"name": "SeaMarker"})";
    // Each filler brings its own leading comma, so the list stays valid JSON for any count:
    // SeaScene(1) holds SeaMarker and Filler0, SeaScene(0) the marker alone.
    for (int i = 0; i < filler; ++i) s << R"(, {"name": "Filler)" << i << R"("})";
    s << "]}";
    return s.str();
}

float ProgressPos() {
    GameObject* bar = GameObject::Find("Progress/Bar");
    // -1 stands for "no bar found", so a caller can sample without checking the scene first.
    if (!bar) return -1;
    return bar->GetComponent<Renderer>()->material()->GetFloat("_ProgressPos");
}

}  // namespace

TEST_F(BootTest, StartSceneWaitsThenLoadsTheMainMenu) {
    struct Case {
        const char* name;
        const char* devMode;     // lines of the developer-mode file ("" none)
        // The two records below differ only in their fourth field: with 1 the start scene takes
        // the short wait, with 0 the long one.
        const char* saveRecord;  // stored save record ("" none)
        bool android, noAds;
        // The long wait needs everything at once: banner switched on, Android, a build with ads,
        // and no ad removal in the save. Each short case after the first breaks just one of these.
        bool longWait;           // 2.5 s of game time instead of 10 frames
    } cases[] = {
        {"built-in configuration (banner off)", "", "", true, false, false},
        {"banner on", "ShowBannerInMainMenu = 1\n", "", true, false, true},
        {"banner on, ads removed in the save", "ShowBannerInMainMenu = 1\n", "x;1;2;1;100", true, false, false},
        {"banner on, ads kept in the save", "ShowBannerInMainMenu = 1\n", "x;1;2;0;100", true, false, true},
        {"banner on, build without ads", "ShowBannerInMainMenu = 1\n", "", true, true, false},
        {"banner on, not Android", "ShowBannerInMainMenu = 1\n", "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStatics();
        // A save record or developer-mode file from the previous round would change the wait
        // chosen in this one. The file has to be deleted because an empty devMode writes nothing
        // over it.
        Prefs::Reset();
        Prefs::DeleteAll();
        fs::remove(dir_ / "data" / "dev_mode");
        if (*c.devMode) WriteDataFile("dev_mode", c.devMode);
        if (*c.saveRecord) Prefs::SetString("SaveGame", c.saveRecord);
        // Set after the reset and before the load, since the start scene chooses its wait from
        // these flags.
        Platform::android = c.android;
        Platform::noAds = c.noAds;
        infos.clear();

        ASSERT_TRUE(Engine::Get().LoadSceneNow("start"));
        // What the start scene does when it is created.
        EXPECT_TRUE(KeyboardShortcuts::initialized);
        EXPECT_TRUE(Platform::devModeChecked);
        EXPECT_TRUE(Velmora::NetConfig::debugInternalLog);
        EXPECT_EQ(Velmora::NetConfig::debugLevel, Velmora::DebugLevel::None);

        if (c.longWait) {
            Frames(150);  // 2.5 s of game time, started one frame late
            EXPECT_EQ(SceneName(), "start");
            EXPECT_TRUE(Logged("StartApplication: waiting 2.5 s"));
            // The wait starts one frame late, so frame 150 is still too early; the extra frames
            // carry it past the end.
            Frames(4);
        } else {
            // The scene is still there after 11 frames and leaves on the 12th.
            Frames(11);
            EXPECT_EQ(SceneName(), "start");
            EXPECT_TRUE(Logged("StartApplication: waiting 10 frames"));
            Frames(1);
        }
        // Through the cloud scene, which on a first start without a stored login goes
        // straight on.
        EXPECT_TRUE(Logged("StartApplication: loading CloudSave"));
        // One more frame is enough to pass through the cloud scene, so it is seen only in the log
        // line above.
        Frames(1);
        EXPECT_EQ(SceneName(), "mainmenu");
        EXPECT_TRUE(Logged("FPSSetup Init currentResolution.refreshRate="));
    }
}

TEST_F(BootTest, StartSceneGoesToTheCloudSceneWhenCloudSavesAreOn) {
    struct Case {
        const char* name;
        bool cloudSceneInBuild;
        bool testVersionWithoutSaves;
        const char* next;
    } cases[] = {
        {"cloud saves on", true, false, "CloudSave"},
        {"test build without saves", true, true, "mainmenu"},
        {"cloud scene missing from the build", false, false, "mainmenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStatics();
        std::error_code ec;
        // The previous round may have replaced or deleted the cloud scene, so the assets are built
        // afresh. The error code keeps a failed delete from throwing.
        fs::remove_all(dir_ / "assets", ec);
        // The replacement scene holds a bare object with no component, so nothing moves the flow
        // on and its name can still be read after the wait.
        if (c.cloudSceneInBuild)
            UseAssetsWith({{"CloudSave", R"({"objects": [{"name": "CloudSave_Controller"}]})"}});
        else
            UseAssetsWith({});
        // This must follow UseAssetsWith, which sets up the scene files that the deletion is
        // applied to.
        if (!c.cloudSceneInBuild) fs::remove(dir_ / "assets" / "Scenes" / "CloudSave.scene.json");
        Platform::testVersionWithoutSaves = c.testVersionWithoutSaves;
        warnings.clear();
        ASSERT_TRUE(Engine::Get().LoadSceneNow("start"));
        // The short wait again: 11 frames in the start scene and the one that leaves it.
        Frames(12);
        EXPECT_EQ(SceneName(), c.next);
        // Only the start routine's own warning counts (the configuration download to the
        // unreachable server may warn too, depending on how fast the lookup fails).
        bool startWarned = false;
        // Searching backwards from position 0 can match only there, which makes this a test for
        // the prefix.
        for (auto& w : warnings) startWarned |= w.rfind("StartApplication", 0) == 0;
        // Only the missing scene is worth a warning; the test build skips the cloud scene without
        // one.
        EXPECT_EQ(startWarned, !c.cloudSceneInBuild) << (warnings.empty() ? "" : warnings[0]);
    }
}

TEST_F(BootTest, SynchronousLoadRunsTheCallbackBeforeTheNewSceneExists) {
    UseAssetsWith({{"sea", SeaScene()}});
    ASSERT_TRUE(Engine::Get().LoadSceneNow("mainmenu"));
    int calls = 0;
    std::string sceneAtCallback;
    // Starts as true so that a callback that never runs fails the check below.
    bool seaObjectsAtCallback = true;
    LoadingLevel::LoadLevel("sea", false, [&] {
        ++calls;
        sceneAtCallback = SceneName();
        seaObjectsAtCallback = GameObject::Find("SeaMarker") != nullptr;
    });
    // The callback has already run when LoadLevel returns, with the old scene still current; the
    // switch itself comes with the next frame.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sceneAtCallback, "mainmenu");
    EXPECT_FALSE(seaObjectsAtCallback);
    // The pending callback is emptied once it has run, so the scene change cannot run it a second
    // time.
    EXPECT_FALSE(LoadingLevel::callbackLoaded);
    Frames(1);
    EXPECT_EQ(SceneName(), "sea");
    EXPECT_NE(GameObject::Find("SeaMarker"), nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(BootTest, LoadLevelAsksForAnInterstitialOnTheWayToTheMainMenuOrBackFromAMatch) {
    UseAssetsWith({{"sea", SeaScene()}});
    struct Case {
        const char* level;
        bool async, backFromMultiplayer;
        // Expected when the level is the main menu, in whatever letter case, or when the player
        // returns from a match; the way of loading plays no part.
        bool interstitial;
    } cases[] = {
        {"mainmenu", false, false, true},
        {"MainMenu", false, false, true},
        {"MAINMENU", true, false, true},
        {"sea", false, true, true},
        {"sea", false, false, false},
        {"sea", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + (c.async ? " async" : "") + (c.backFromMultiplayer ? " back" : ""));
        ResetStatics();
        // With the test log on, the request for an ad can be recognised by its log line.
        AdsManager::testLog = true;
        ASSERT_TRUE(Engine::Get().LoadSceneNow("mainmenu"));
        auto* controls = GameObject::Create("Controls")->AddComponent<ShipControl>();
        // Cleared after the scene load, so only messages from LoadLevel itself are searched.
        infos.clear();
        // A null callback is allowed.
        LoadingLevel::LoadLevel(c.level, c.async, nullptr, c.backFromMultiplayer);
        EXPECT_EQ(Logged(") ShowFullScreenAd"), c.interstitial);
        EXPECT_TRUE(controls->isLoadingNewLevel);
        // The name is kept as the caller spelled it, although "MainMenu" and "MAINMENU" both lead
        // to the same scene.
        EXPECT_EQ(LoadingLevel::levelToLoad, c.level);
        EXPECT_EQ(LoadingLevel::loadAsync, c.async);
        Frames(1);
        // An asynchronous load reaches the loading scene first; a direct one is in its target
        // after a single frame.
        EXPECT_EQ(SceneName(), c.async ? "loading" : std::string(c.level) == "sea" ? "sea" : "mainmenu");
    }
}

TEST_F(BootTest, AsynchronousLoadShowsProgressAndRunsTheLastCallbackWhenTheLoadingSceneGoes) {
    UseAssetsWith({{"sea", SeaScene(400)}});
    ASSERT_TRUE(Engine::Get().LoadSceneNow("mainmenu"));
    int firstCalls = 0, secondCalls = 0;
    std::vector<std::string> scenesBeforeCallback;
    LoadingLevel::LoadLevel("sea", true, [&] { ++firstCalls; });
    // A newer request replaces the pending callback.
    LoadingLevel::LoadLevel("sea", true, [&] { ++secondCalls; });
    EXPECT_EQ(secondCalls, 0);

    std::vector<float> progress;
    // The limit of 30 frames turns a load that never ends into a failed check instead of a hang.
    for (int frame = 0; frame < 30 && SceneName() != "sea"; ++frame) {
        Frames(1);
        if (SceneName() == "loading") {
            EXPECT_EQ(secondCalls, 0);
            EXPECT_TRUE(GameObject::Find("Progress")) << "the progress group shows for an asynchronous load";
            progress.push_back(ProgressPos());
        }
    }
    ASSERT_EQ(SceneName(), "sea");
    // The replaced callback is dropped, not run early or queued behind the newer one.
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_FALSE(LoadingLevel::callbackLoaded);
    ASSERT_GE(progress.size(), 4u);
    // Equal neighbours are accepted, since a frame may pass without visible progress. The two
    // checks after the loop make sure that the bar does move and gets past the middle.
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_GT(progress.back(), progress[1]);
    EXPECT_GT(progress.back(), 0.5f);
    // Further frames in the new scene must not run the callback again.
    Frames(2);
    EXPECT_EQ(secondCalls, 1);
}

TEST_F(BootTest, LoadingSceneHidesItsProgressForASynchronousLoad) {
    UseAssetsWith({{"sea", SeaScene()}});
    // The statics are set by hand because LoadLevel with async false goes directly to the target
    // and would not show the loading scene.
    LoadingLevel::levelToLoad = "sea";
    LoadingLevel::loadAsync = false;
    ASSERT_TRUE(Engine::Get().LoadSceneNow("loading"));
    auto* loading = GameObject::Find("LoadingLevel")->GetComponent<LoadingLevel>();
    ASSERT_TRUE(loading->progressGroup);
    ASSERT_TRUE(loading->pbr) << "the bar's renderer is taken when the component is created";
    Frames(1);
    EXPECT_FALSE(GameObject::Find("Progress"));
    EXPECT_EQ(SceneName(), "sea");
}

TEST_F(BootTest, LoadWidgetsFadeOutEvenWhenPausedThenLoadTheirScene) {
    UseAssetsWith({{"sea", SeaScene()}});
    struct Case {
        const char* name;
        bool progressWidget;
        bool async;
        float fadeTime;
        // The progress widget asks for its load slightly before the fade ends, the plain one at
        // its end.
        float loadsAfter;  // seconds of game time until the scene load is asked for
    } cases[] = {
        {"fade widget", false, false, 0.5f, 0.5f},
        {"progress widget, direct", true, false, 0.5f, 0.49f},
        {"progress widget, through the loading scene", true, true, 0.5f, 0.49f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStatics();
        Resources::SetRoot(dir_ / "assets");
        ASSERT_TRUE(Engine::Get().LoadSceneNow("mainmenu"));
        UseEnglishText("tHint_0 = Zero\ntHint_3 = Three\n");
        // There is no hint 5 in the table, so the highest one below it, "Three", is the text
        // expected from the progress widget. The plain widget shows none.
        MUI_Fade::hint = 5;
        PlayerWrite(Player::canShowAdsInCurrentTrip) = true;
        AdsManager::testLog = true;
        GameObject* button = GameObject::Create("Button");
        if (c.progressWidget) {
            auto* w = button->AddComponent<MUI_click_LoadScene_Progress_Fade>();
            w->sceneName = "sea";
            w->fadeTime = c.fadeTime;
            w->async = c.async;
        } else {
            auto* w = button->AddComponent<MUI_click_LoadScene_Fade>();
            w->sceneName = "sea";
            w->fadeTime = c.fadeTime;
        }
        Frames(3);
        Time::SetTimeScale(0);
        button->SendMessage("Click");
        // The click must set time running again: the fade is measured in game time and would never
        // finish at scale 0.
        EXPECT_EQ(Time::timeScale(), 1.0f);
        ASSERT_TRUE(MUI_Fade::instance);
        EXPECT_TRUE(MUI_Fade::instance->fade);
        // Kept to detect a restart: a second click that began the fade anew would move StartTime.
        const float start = MUI_Fade::instance->StartTime;
        EXPECT_EQ(MUI_Fade::text, c.progressWidget ? "Three" : "");
        Frames(6);
        // A second click during the fade does nothing.
        button->SendMessage("Click");
        EXPECT_EQ(MUI_Fade::instance->StartTime, start);
        EXPECT_TRUE(MUI_Fade::instance->overlayDrawn);
        EXPECT_EQ(MUI_Fade::instance->labelDrawn, c.progressWidget ? "Three" : "");

        const float loadFrame = c.loadsAfter * 60;
        // Six frames have passed since the click. For 0.5 s this runs 30 - 7 = 23 more, so frame
        // 29 is still in the menu and frame 31 is past the load. For 0.49 s, 29.4 is cut to 29,
        // which gives frames 28 and 30.
        Frames(static_cast<int>(loadFrame) - 7);
        EXPECT_EQ(SceneName(), "mainmenu");
        Frames(2);
        EXPECT_EQ(SceneName(), c.async ? "loading" : "sea");
        // Leaves time for the asynchronous case to get from the loading scene to the sea; the
        // direct cases are there already.
        Frames(3);
        EXPECT_EQ(SceneName(), "sea");
        EXPECT_TRUE(MUI_Fade::instance) << "the overlay survives the scene load";
        // Only the progress widget asks for an ad, although the trip flag is set in every case.
        EXPECT_EQ(Logged("canShowAdsInCurrentTrip -> ShowFullScreenAd"), c.progressWidget);
        EXPECT_FALSE(ShowRewardedInterstitialAd::show);
    }
}

TEST_F(BootTest, HintTextIsTheHighestHintAtOrBelowTheNumber) {
    UseAssetsWith({});
    std::string hints;
    // A full table from 0 to 20, so number 38 has to fall back to 20 while 7 is found directly.
    for (int i = 0; i <= 20; ++i) hints += "tHint_" + std::to_string(i) + " = hint " + std::to_string(i) + "\n";
    struct Case {
        std::string table;
        int n;
        const char* text;
    } cases[] = {
        {"tOther = x\n", 38, ""},
        {hints, 38, "hint 20"},
        {hints, 7, "hint 7"},
        {"tHint_0 = first\ntHint_5 = fifth\n", 4, "first"},
        {hints, -1, ""},
    };
    for (const Case& c : cases) {
        // The table is replaced in each round. With hints 0 and 5 only, number 4 skips the gap
        // down to "first"; -1 lies below every hint and gives an empty text, as does a table
        // without hints.
        UseEnglishText(c.table);
        EXPECT_EQ(ShowHint::GetHintText(c.n), c.text) << c.n;
    }
}
