// Tests of the main menu on its scene: the language buttons placed by the table (and the
// limit of 13), start and continue, the one-shot rule of the start, exit and cloud
// routines, the analytics switch, the version line and notes, the change-language
// question, the banner and the credits.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "BootFixture.h"
#include "frame/MainMenu.h"
#include "frame/SoundManager.h"
#include "online/CloudSave_Checkbox.h"
#include "online/CloudSave_Controller.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "ui/MUI_click_CallFunction_String.h"
#include "shop/GameAnalytics.h"
#include "ui/MUI_Scroll.h"

namespace {

class MainMenuTest : public BootTest {
protected:
    void TearDown() override {
        TestResets::RunAll();
        BootTest::TearDown();
    }
    // The game's assets with a configuration listing `languages` translations.
    void UseLanguages(int languages) {
        // A test may call this several times. The first call creates the assets, and later ones
        // keep the directory and only overwrite the configuration.
        if (fs::exists(dir_ / "assets")) Resources::SetRoot(dir_ / "assets");
        else UseAssetsWith({});
        std::ofstream config(Resources::Root() / "Localization" / "GameConfig.txt", std::ios::binary);
        config << "GameID = Saltmere2\nConfigVersion = 1.0\nApplicationVersion = 1.0.0.0\n";
        for (int i = 0; i < languages; ++i) {
            // The first code is EN, the others count from AB: 1 gives "AB", 13 gives "AN", 26
            // gives "BA". They stay distinct up to 116, since 117 would give "EN" again. The names
            // follow the same index, as in Language_1.
            const std::string code = i == 0 ? "EN" : std::string{char('A' + i / 26), char('A' + i % 26)};
            config << "loc = loc" << code << ".txt 1.0 Language_" << i << " Question\n";
        }
    }
    // The menu belongs to the loaded scene, so the pointer must not be used after another scene
    // load. The result is null when the scene has no MainMenu.
    MainMenu* OpenMenu() {
        EXPECT_TRUE(Engine::Get().LoadSceneNow("mainmenu"));
        Frames(2);
        return GameObject::FindObjectOfType<MainMenu>();
    }
    // A missing object yields a point far outside the scene, so the position checks fail with a
    // message instead of following a null pointer.
    static Vector3 At(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go ? go->transform()->position() : Vector3(1e9f, 1e9f, 1e9f);
    }
};

// The scene's button area is centred at (0, 0) with a half size of (6, 3.6): a table
// point p lands at (2 p.x, 1.2 p.y).
TEST_F(MainMenuTest, LanguageButtonsStandAtTheTablePoints) {
    // For 5 languages the first table point (-1.1, 2) must land at (-2.2, 2.4), and the back
    // button's (0, -1.85) at (0, -2.22). Each row holds one point more than its languages.
    struct Case {
        int languages;
        std::vector<Vector2> buttons;  // the table's points, the back button's last
    } cases[] = {
        {2, {{0, 2}, {0, 0.75f}, {0, -0.6f}}},
        {5, {{-1.1f, 2}, {1.1f, 2}, {-1.1f, 0.75f}, {1.1f, 0.75f}, {0, -0.5f}, {0, -1.85f}}},
        {11,
         {{-2.1f, 2.5f}, {0, 2.5f}, {2.1f, 2.5f}, {-2.1f, 1.25f}, {0, 1.25f}, {2.1f, 1.25f}, {-2.1f, 0}, {0, 0},
          {2.1f, 0}, {-1.1f, -1.25f}, {1.1f, -1.25f}, {0, -2.6f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languages);
        UseLanguages(c.languages);
        // The configuration file has just been replaced, so the values held from the previous
        // round must be dropped before the menu is loaded.
        GameConfig::ResetForTests();
        OpenMenu();
        GameObject::Find("Main")->SetActive(false);
        GameObject* screen = nullptr;
        // VisitLoaded also reaches inactive objects, which is needed here because the language
        // screen is hidden until it is activated below.
        GameObject::VisitLoaded([&](GameObject& go) {
            if (go.name() == "Languages") screen = &go;
        });
        ASSERT_NE(screen, nullptr);
        screen->SetActive(true);
        const auto infos = GameConfig::GetLocalizationsInfo();
        // The loop runs one step past the languages; that last step checks the back button, which
        // has no entry in infos and so must not index it.
        for (int i = 0; i <= c.languages; ++i) {
            const std::string path = "Languages/" + (i < c.languages ? infos[i].languageCode : std::string("Back"));
            SCOPED_TRACE(path);
            const Vector3 p = At(path);
            EXPECT_NEAR(p.x, 2 * c.buttons[i].x, 1e-4);
            EXPECT_NEAR(p.y, 1.2f * c.buttons[i].y, 1e-4);
        }
        EXPECT_EQ(GameObject::Find("Languages/LangButton"), nullptr) << "the template is gone";
        EXPECT_EQ(GameObject::Find("Languages/Area"), nullptr) << "the area is gone";
        GameObject* first = GameObject::Find("Languages/" + infos[0].languageCode);
        ASSERT_NE(first, nullptr);
        // The label is the first child of the button, and it shows the language's name, not its
        // code.
        EXPECT_EQ(first->transform()->GetChild(0)->GetComponent<TextMesh>()->text(), infos[0].name);
    }
}

TEST_F(MainMenuTest, FourteenLanguagesGetThirteenButtonsAndAnError) {
    UseLanguages(14);
    OpenMenu();
    int buttons = 0;
    GameObject::VisitLoaded([&](GameObject& go) {
        // Only language buttons carry this component in the menu scene; the back button is not
        // counted, so the limit shows as exactly 13.
        if (go.GetComponent<MUI_click_CallFunction_String>()) ++buttons;
    });
    EXPECT_EQ(buttons, 13);
    EXPECT_TRUE(Logged("MainMenu - not enough langPositions"));
    // The surplus language must be reported by the menu's own message alone. The error about the
    // number of items may not appear beside it.
    EXPECT_FALSE(Logged("invalid number of items"));
}

TEST_F(MainMenuTest, ALanguageButtonSetsItsLanguage) {
    OpenMenu();
    GameObject::Find("Main")->SetActive(false);
    GameObject* fr = nullptr;
    // One visit does two jobs: it finds the FR button inside the hidden screen and shows that
    // screen, so the button is there to be clicked.
    GameObject::VisitLoaded([&](GameObject& go) {
        if (go.name() == "FR") fr = &go;
        if (go.name() == "Languages") go.SetActive(true);
    });
    ASSERT_NE(fr, nullptr);
    fr->SendMessage("Click");
    EXPECT_EQ(Trl::GetLanguage(), "FR");
    EXPECT_TRUE(Logged("Set Language FR  tran len: "));
    // The start button stands on the main screen, which was switched off above. It is found by a
    // visit, and its label proves that hidden texts are translated too.
    GameObject* start = nullptr;
    GameObject::VisitLoaded([&](GameObject& go) {
        if (go.name() == "Start") start = &go;
    });
    EXPECT_EQ(start->transform()->Find("Label")->GetComponent<TextMesh>()->text(), "Jouer")
        << "every text, shown or not, is translated again";
}

TEST_F(MainMenuTest, VoiceOverBoxesAreTickedByTheChosenLanguage) {
    MainMenu* menu = OpenMenu();
    // Choosing a text language also decides the voices until the player picks them. FR has none,
    // so the result falls back to EN.
    Trl::SetLanguage("FR");
    EXPECT_EQ(SoundManager::GetVoiceoversLanguage(), "EN") << "French has no voices of its own";
    auto* en = GameObject::Create("VoEN")->AddComponent<CloudSave_Checkbox>();
    auto* ru = GameObject::Create("VoRU")->AddComponent<CloudSave_Checkbox>();
    en->functionCallParam = "en";
    ru->functionCallParam = "RU";
    // The scene's own boxes are replaced by these two, so the test controls their codes. One is
    // written in lower case on purpose, to check the comparison.
    menu->selectVoiceoversCheckboxes = {en, ru};
    menu->OnClickVoiceovers("RU");
    // The clicked code is stored as well as applied, so the player's choice takes precedence over
    // the voices that follow from FR.
    EXPECT_EQ(Prefs::GetString("VoiceoversLanague"), "RU");
    EXPECT_EQ(SoundManager::GetVoiceoversLanguage(), "RU");
    EXPECT_FALSE(en->isChecked());
    EXPECT_TRUE(ru->isChecked());
    menu->OnClickVoiceovers("EN");
    EXPECT_TRUE(en->isChecked()) << "codes compare ignoring case";
    EXPECT_FALSE(ru->isChecked());
}

TEST_F(MainMenuTest, StartGoesToTheIntroOrThroughTheLoadingSceneToTheSea) {
    struct Case {
        // Only a save together with a skipped intro leads to the sea, and only that load is
        // asynchronous. Either condition alone still gives the intro.
        const char* name;
        bool save;
        bool skippedIntro;
        const char* level;
        bool async;
    } cases[] = {
        {"a new campaign", false, false, "intro", false},
        {"a save, intro not skipped", true, false, "intro", false},
        {"the intro skipped, no save", false, true, "intro", false},
        {"a save and the intro skipped", true, true, "sea", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        if (c.save) Prefs::SetString("SaveGame", "stored");
        if (c.skippedIntro) Prefs::SetInt("SkippedIntro", 1);
        // levelToLoad is static and still holds the level of the previous round. Without the
        // reset, the check for an empty name right after the start would fail from the second case
        // on.
        LoadingLevel::ResetForTests();
        MainMenu* menu = OpenMenu();
        menu->OnStartGame();
        EXPECT_FALSE(GameObject::Find("Main")) << "the main screen goes at once";
        EXPECT_TRUE(GameObject::Find("TextLoading"));
        // The start hides the main screen and shows the loading text immediately, but hands over
        // the level in the next frame, so the text can be drawn before the load begins.
        EXPECT_EQ(LoadingLevel::levelToLoad, "") << "one frame later";
        Frames(1);
        EXPECT_EQ(LoadingLevel::levelToLoad, c.level);
        EXPECT_EQ(LoadingLevel::loadAsync, c.async);
    }
}

TEST_F(MainMenuTest, AfterTheFirstStartExitOrCloudTheOthersDoNothing) {
    MainMenu* menu = OpenMenu();
    // The exit comes first and takes the single slot, so the start and the cloud call after it
    // must return without effect.
    menu->OnExit();
    menu->OnStartGame();
    menu->OnCloud();
    // A start that was accepted sets its level after one frame, so two frames are enough to show
    // that this one was refused.
    Frames(2);
    EXPECT_EQ(LoadingLevel::levelToLoad, "");
    EXPECT_TRUE(GameObject::Find("Main")) << "the start did not run";
    Frames(60);  // the exit's fade of one second
    EXPECT_TRUE(Engine::Get().quitRequested());
}

TEST_F(MainMenuTest, StartWaitsForTheBackgroundLogin) {
    MainMenu* menu = OpenMenu();
    CloudSave_Controller::Instance()->backgroundLoginRunning = true;
    menu->OnStartGame();
    menu->OnCloud();
    Frames(2);
    EXPECT_EQ(LoadingLevel::levelToLoad, "");
    // A refused attempt must not use up the one-shot slot. If loading were set here, the second
    // OnStartGame below would be ignored and the player would be stuck in the menu.
    EXPECT_FALSE(menu->loading);
    CloudSave_Controller::Instance()->backgroundLoginRunning = false;
    menu->OnStartGame();
    Frames(1);
    EXPECT_EQ(LoadingLevel::levelToLoad, "intro");
}

TEST_F(MainMenuTest, TheAnalyticsSwitchStoresTheChoice) {
    // The stored value is the reverse of the box: 1 means disabled and shows an unticked box, 0
    // means enabled and shows a ticked one.
    Prefs::SetInt("GoogleAnalyticsDisabled", 1);
    OpenMenu();
    auto* box = GameObject::Find("Main/Analytics")->GetComponent<CloudSave_Checkbox>();
    EXPECT_FALSE(box->isChecked()) << "ticked from the stored choice";
    box->Click();  // the click tells the menu
    EXPECT_TRUE(box->isChecked());
    // The default of -1 tells a stored 0 from a missing key, so this also proves that the choice
    // was written.
    EXPECT_EQ(Prefs::GetInt("GoogleAnalyticsDisabled", -1), 0);
    EXPECT_TRUE(GameAnalytics::AreEnabledAnalytics());
    box->Click();
    EXPECT_EQ(Prefs::GetInt("GoogleAnalyticsDisabled", -1), 1);
    EXPECT_FALSE(GameAnalytics::AreEnabledAnalytics());
}

TEST_F(MainMenuTest, TheVersionLineIsUnderlinedToItsWidth) {
    OpenMenu();
    auto* version = GameObject::Find("Main/Version")->GetComponent<TextMesh>();
    auto* underline = GameObject::Find("Main/VersionUnderscore")->GetComponent<TextMesh>();
    EXPECT_EQ(version->text(), "Version 1.0.0.0");
    const float w = version->bounds().size().x;
    const std::string& line = underline->text();
    // npos means that no character other than "_" was found.
    EXPECT_EQ(line.find_first_not_of('_'), std::string::npos);
    // The growth is capped at 16 characters. Together with the two width checks this pins the line
    // to the shortest one that covers the version text.
    EXPECT_LE(line.size(), 16u);
    EXPECT_GE(underline->bounds().size().x, w) << "grown until it is as wide";
    // One "_" fewer would be narrower.
    TextMesh probe(*underline);
    probe.SetText(line.substr(1));
    // Local bounds leave out the object's scale, while w was measured in the world, so the width
    // is multiplied by the underline's world scale before the two are compared.
    EXPECT_LT(probe.localBounds().size().x * underline->transform()->lossyScale().x, w);
}

TEST_F(MainMenuTest, VersionNotesKeepTheLinesOfThisBuild) {
    UseAssetsWith({});
    // In a note, ^ starts a new line, and a tag in front of a line keeps it only on builds with
    // that feature: <net> needs multiplayer, <kbd> a keyboard, <android> Android. Android with
    // matches but no keyboard therefore drops "keys" and gives all, matches, touch, end.
    UseEnglishText(
        "tVersionInfo2.0 = all^<net>matches^<kbd>keys^<android>touch^end\n"
        "tVersionInfo1.0 = notes of 1.0 for 1.0\n");
    struct Case {
        // A version without a note yields "Ver. " and its number. On iOS, 1.8 borrows the note of
        // 1.0 and every "1.0" in it is replaced, so "notes of 1.0 for 1.0" becomes "notes of 1.8
        // for 1.8".
        const char* name;
        const char* version;
        bool iOS, keyboard, android, multiplayer;
        const char* notes;
    } cases[] = {
        {"Android with matches", "2.0", false, false, true, true, "all\nmatches\ntouch\nend"},
        {"a keyboard, no matches", "2.0", false, true, false, false, "all\nkeys\nend"},
        {"no notes for the version", "3.1", false, false, false, true, "Ver. 3.1"},
        {"iOS 1.8 takes the notes of 1.0", "1.8", true, false, false, true, "notes of 1.8 for 1.8"},
        {"Android 1.8 has none", "1.8", false, false, true, true, "Ver. 1.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset has to come before the flags are set, or it would wipe them.
        Platform::ResetForTests();
        Platform::iOS = c.iOS;
        Platform::android = c.android;
        // Marking the check as done makes the platform use the answer set on the next line, which
        // stands in for the presence of a keyboard.
        Platform::google_4_PC_checked = true;
        Platform::google_4_PC_ret = c.keyboard;
        // The multiplayer switch is read from the dev_mode file written next, so the configuration
        // of the previous round must be forgotten first.
        GameConfig::ResetForTests();
        WriteDataFile("dev_mode", std::string("MultiplayerEnabled = ") + (c.multiplayer ? "1" : "0") + "\n");
        EXPECT_EQ(MainMenu::VersionNotes(c.version), c.notes);
    }
}

TEST_F(MainMenuTest, TheLanguageQuestionComesOnceWhileTheMainScreenIsUp) {
    MainMenu* menu = OpenMenu();
    // Message and code are set directly, as if a new language had been offered to the player.
    GameConfig::newLanguageInfoMessage = "Switch the game to French?";
    GameConfig::newLanguageInfoCode = "FR";
    GameObject* main = GameObject::Find("Main");
    main->SetActive(false);
    // These frames give the menu the chance to ask too early. The question must stay pending and
    // not be lost while another screen is up.
    Frames(2);
    EXPECT_TRUE(GameConfig::HaveNewLanguageInfo()) << "not asked while the main screen is down";
    main->SetActive(true);
    Frames(1);
    // The question takes the place of the main screen, so the two are never up together here.
    EXPECT_FALSE(main->activeSelf());
    EXPECT_TRUE(GameObject::Find("LanguageQuestion"));
    EXPECT_EQ(GameObject::Find("LanguageQuestion/Text")->GetComponent<TextMesh>()->text(), "Switch the game to French?");
    EXPECT_FALSE(GameConfig::HaveNewLanguageInfo()) << "asked once";
    (void)menu;
}

TEST_F(MainMenuTest, TheBannerFollowsTheMainScreen) {
    // The manager is created before the menu scene is loaded and has to survive that load, since
    // its instance is used right after it.
    GameObject::Create("Ads")->AddComponent<AdsManager>();
    // The test log writes each banner call as an info line, which is what the count at the end
    // relies on.
    AdsManager::testLog = true;
    OpenMenu();
    EXPECT_TRUE(AdsManager::instance->requestShowBanner);
    GameObject::Find("Main")->SetActive(false);
    Frames(1);
    EXPECT_FALSE(AdsManager::instance->requestShowBanner);
    // Leaving the menu scene must not bring the banner back.
    Engine::Get().LoadSceneNow("loading");
    EXPECT_FALSE(AdsManager::instance->requestShowBanner);
    int shown = 0;
    // Each matching line adds 1. The menu was up for two frames with its main screen shown, so a
    // request made every frame would count more than one.
    for (auto& line : infos) shown += line.find(") ShowBanner") != std::string::npos;
    EXPECT_EQ(shown, 1) << "asked once per change";
}

TEST_F(MainMenuTest, CreditsAreFilledOnceAndTheBackgroundGrowsDownwards) {
    MainMenu* menu = OpenMenu();
    GameObject::Find("Main")->SetActive(false);
    GameObject* credits = nullptr;
    GameObject::VisitLoaded([&](GameObject& go) {
        if (go.name() == "Credits") credits = &go;
    });
    credits->SetActive(true);
    Transform* bkg = GameObject::Find("Credits/Anchor/Scroll/Bkg")->transform();
    // Scale and position are taken before the first fill, as the reference for the growth.
    const float s0 = bkg->localScale().y, y0 = bkg->localPosition().y;
    menu->UpdateCreditsText();
    auto* text = GameObject::Find("Credits/Anchor/Scroll/Text")->GetComponent<TextMesh>();
    EXPECT_EQ(text->text(), Trl::Get("tCredits") + "\n\n\n" + Trl::Get("tCredits2"));
    const float grown = bkg->localScale().y - s0;
    EXPECT_GE(grown, 0);
    // The background scales about its centre, so it must also move down by half of what it gained.
    // Growing from 4 to 10 moves it down by 3: the top was 2 above the old centre and is 5 above
    // the new one, the same height.
    EXPECT_NEAR(bkg->localPosition().y, y0 - grown / 2, 1e-4) << "the top edge stays";
    auto* scroll = GameObject::Find("Credits/Anchor/Scroll")->GetComponent<MUI_Scroll>();
    // The size is read after the first fill; the second call must change neither it nor the
    // background, or the screen would grow each time the text is updated.
    const Vector2 size = scroll->size;
    menu->UpdateCreditsText();
    EXPECT_EQ(bkg->localScale().y, s0 + grown) << "filled once per visit";
    EXPECT_EQ(scroll->size.x, size.x);
}

}  // namespace

// The main menu's settings screen: its panels are wired (display values and the frame-rate
// choice filled when it opens), the keyboard button opens the rebinding screen with its
// close leading back, and the back button stores the settings record and returns.
TEST_F(MainMenuTest, TheSettingsScreenOpensFromTheMenuWithItsPanelsAndTheRebindingScreen) {
    Screen::SetSize(1280, 720);
    // The current size is the last of the two entries, so one step back has a definite result, 800
    // x 600.
    Screen::SetResolutions({{800, 600, 60}, {1280, 720, 60}});
    OpenMenu();
    // Found whether shown or not.
    GameObject* settings = nullptr;
    GameObject* mainScreen = GameObject::Find("Main");
    GameObject::VisitLoaded([&](GameObject& go) {
        // The button on the main screen is called Settings too; only the screen itself has no
        // parent.
        if (go.name() == "Settings" && !go.transform()->parent()) settings = &go;
    });
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(mainScreen, nullptr);
    ASSERT_FALSE(settings->activeSelf());
    // Transform::Find also reaches hidden children, such as the apply button or the closed
    // rebinding screen. A missing path is reported with its name, and the screen itself is
    // returned so that there is still an object to call.
    auto child = [&](std::string_view path) {
        Transform* t = settings->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : settings;
    };
    GameObject::Find("Main/Settings")->SendMessage("Click");
    Frames(1);
    EXPECT_TRUE(settings->activeInHierarchy());
    EXPECT_FALSE(mainScreen->activeInHierarchy());
    EXPECT_EQ(child("resolutionValue")->GetComponent<TextMesh>()->text(), "1280 x 720");
    EXPECT_EQ(child("qualityValue")->GetComponent<TextMesh>()->text(), "High");
    EXPECT_FALSE(child("FrameRateLimitedText")->GetComponent<TextMesh>()->text().empty());
    EXPECT_EQ(child("Title")->GetComponent<TextMesh>()->text(), "Settings");

    // The arrows reach the panel: the apply button is offered.
    child("resolutionPrev")->SendMessage("Click");
    EXPECT_EQ(child("resolutionValue")->GetComponent<TextMesh>()->text(), "800 x 600");
    EXPECT_TRUE(child("Apply")->activeSelf());

    child("Keyboard")->SendMessage("Click");
    GameObject* keyboard = settings->transform()->Find("KeyboardHelp")->gameObject();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_TRUE(keyboard->activeInHierarchy());
    // The rebinding screen has two close buttons and shows the one that fits where it was opened
    // from. From here it must lead back to the settings.
    EXPECT_TRUE(child("KeyboardHelp/CloseToSettings")->activeSelf());
    EXPECT_FALSE(child("KeyboardHelp/CloseToIngame")->activeSelf());
    child("KeyboardHelp/CloseToSettings")->SendMessage("Click");
    EXPECT_FALSE(keyboard->activeSelf());
    EXPECT_TRUE(settings->activeInHierarchy());

    // The switch is flipped, not set to a fixed value, so the stored record must differ from what
    // was there before, whatever that was.
    MUI_data::Set(eCheck::highFPS, !MUI_data::Get(eCheck::highFPS));
    const bool high = MUI_data::Get(eCheck::highFPS);
    child("Back")->SendMessage("Click");
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_TRUE(mainScreen->activeInHierarchy());
    // The values in memory are dropped and loaded again, so the check below can only pass if the
    // back button really wrote the record.
    MUI_data::ResetForTests();
    MUI_data::Load();
    EXPECT_EQ(MUI_data::Get(eCheck::highFPS), high) << "the back button stored the settings record";
    for (const std::string& e : errors) EXPECT_EQ(e.find("Settings"), std::string::npos) << e;
}
