// The settings screen's display panel: the resolution list without refresh-rate variants,
// the arrows, the quality tiers, the apply button writing the start-up display settings and
// changing the screen, and the restart on another monitor.
#include <gtest/gtest.h>

#include "BootFixture.h"
#include "frame/WindowSettingsResolution.h"
#include "online/CloudSave_Checkbox.h"
#include "platform/core/GameObject.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/StartupDisplay.h"
#include "platform/render/TextMesh.h"

namespace {

// Each test sets up Screen and QualitySettings first and then calls Open, because the panel reads
// the display state when it is enabled. After that the test calls the button handlers directly and
// checks the panel's fields, the engine's state and the settings stored for the next start.
class SettingsResolutionTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        // The quality level is static, so it is reset on both sides of a test: a tier chosen here
        // must reach neither the next test nor one from another fixture.
        QualitySettings::ResetForTests();
        LoadEmptyScene();
    }
    void TearDown() override {
        QualitySettings::ResetForTests();
        BootTest::TearDown();
    }

    // The panel, wired as the screen template wires it, opened (enabled) last.
    WindowSettingsResolution* Open() {
        GameObject* panel = GameObject::Create("Panel");
        // The panel stays inactive while it is wired. Enabling it fills the texts and arrows
        // through these fields, so all of them must be set by then.
        panel->SetActive(false);
        auto* w = panel->AddComponent<WindowSettingsResolution>();
        auto object = [&](const char* name) {
            GameObject* go = GameObject::Create(name);
            go->transform()->SetParent(panel->transform());
            return go;
        };
        auto text = [&](const char* name) { return object(name)->AddComponent<TextMesh>(); };
        w->checkboxFullScreen = object("FullScreen")->AddComponent<CloudSave_Checkbox>();
        w->resolutionValue = text("ResolutionValue");
        w->monitorValue = text("MonitorValue");
        w->qualityValue = text("QualityValue");
        w->resolutionPrev = object("ResolutionPrev");
        w->resolutionNext = object("ResolutionNext");
        w->resolutionPrev_off = object("ResolutionPrev_off");
        w->resolutionNext_off = object("ResolutionNext_off");
        w->monitorPrev = object("MonitorPrev");
        w->monitorNext = object("MonitorNext");
        w->qualityPrev = object("QualityPrev");
        w->qualityNext = object("QualityNext");
        w->qualityPrev_off = object("QualityPrev_off");
        w->qualityNext_off = object("QualityNext_off");
        w->buttonApplyResolution = object("Apply");
        // From here on the panel holds its own copy of the display state. A change made to Screen
        // before this line is picked up; one made later is not seen until the panel reads the
        // state again.
        panel->SetActive(true);
        return w;
    }
};

// Two modes that differ only in refresh rate make one entry, so the three listed become two. The
// current 1600 x 900 is not among them, and the selection falls on the last and largest, index 1.
// An arrow that can't go further is swapped for its _off twin.
TEST_F(SettingsResolutionTest, RefreshRateVariantsCountOnceAndAnUnlistedSizeSelectsTheLargest) {
    Screen::SetSize(1600, 900);
    Screen::SetResolutions({{1280, 720, 60}, {1280, 720, 75}, {1920, 1080, 60}});
    WindowSettingsResolution* w = Open();
    ASSERT_EQ(w->currentResolutions.size(), 2u);
    EXPECT_EQ(w->currentResolutionIndex, 1);
    EXPECT_EQ(w->resolutionValue->text(), "1920 x 1080");
    EXPECT_TRUE(w->resolutionPrev->activeSelf());
    EXPECT_FALSE(w->resolutionNext->activeSelf());
    EXPECT_TRUE(w->resolutionNext_off->activeSelf());
    EXPECT_FALSE(w->buttonApplyResolution->activeSelf()) << "nothing changed yet";

    // The first entry: no further back, the apply button offered.
    w->OnPrevResolution();
    // The second step back is deliberate: the first goes from 1 to 0, and this one must stay at 0
    // and not run below the list.
    w->OnPrevResolution();
    EXPECT_EQ(w->currentResolutionIndex, 0);
    EXPECT_EQ(w->resolutionValue->text(), "1280 x 720");
    EXPECT_FALSE(w->resolutionPrev->activeSelf());
    EXPECT_TRUE(w->resolutionPrev_off->activeSelf());
    EXPECT_TRUE(w->buttonApplyResolution->activeSelf());
}

// The arrows change only the panel's own index; the engine's level and the stored one follow with
// the apply button.
TEST_F(SettingsResolutionTest, TheQualityTiersStepWithTheArrowsAndApplyOnlyWithTheButton) {
    ASSERT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    // Edge smoothing rises with the tier.
    const int samples[] = {0, 2, 4};
    for (int i = 0; i < 3; ++i) {
        QualitySettings::SetQualityLevel(i);
        EXPECT_EQ(QualitySettings::antiAliasing(), samples[i]) << QualitySettings::names()[size_t(i)];
    }
    // The level before this call is 2, left by the loop, and the refusal keeps it. The panel
    // opened below therefore starts on the top tier.
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "a level that does not exist is refused";
    EXPECT_TRUE(Logged("no quality level 7"));

    // The label is looked up as tSettingsQuality_ plus the tier's name. Only Low gets a text here,
    // so High shows the fallback to the plain name.
    UseEnglishText("tSettingsQuality_Low = Fast\n");
    Screen::SetResolutions({{1280, 720, 60}});
    WindowSettingsResolution* w = Open();
    EXPECT_EQ(w->qualityValue->text(), "High") << "a level without translation shows its name";
    EXPECT_FALSE(w->qualityNext->activeSelf());
    // Already on the top tier, so the index must stay at 2. The two steps back then lead to 1 and
    // 0.
    w->OnNextQuality();
    EXPECT_EQ(w->currentQualityIndex, 2);
    w->OnPrevQuality();
    w->OnPrevQuality();
    EXPECT_EQ(w->qualityValue->text(), "Fast");
    EXPECT_FALSE(w->qualityPrev->activeSelf());
    EXPECT_TRUE(w->qualityPrev_off->activeSelf());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "not before the apply button";
    EXPECT_TRUE(w->buttonApplyResolution->activeSelf());

    w->OnApplyResolutionChanges();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    Prefs::Reset();  // read back from the disk
    EXPECT_EQ(StartupDisplay::Read().quality, 0);

    // The Windows-store build applies a tier at once.
    Platform::winStore = true;
    // One step up from the applied tier 0. No apply follows, and still both the engine and the
    // stored settings must show 1.
    w->OnNextQuality();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(StartupDisplay::Read().quality, 1);
}

// The current 1280 x 720 is the middle entry, so one step back selects 800 x 600. Size and full
// screen wait in the panel until the apply button sends them both to the screen and to the
// start-up settings.
TEST_F(SettingsResolutionTest, ApplyWritesTheStartupSettingsSetsTheScreenAndRefillsFromIt) {
    Screen::SetSize(1280, 720);
    Screen::SetResolutions({{800, 600, 60}, {1280, 720, 60}, {1920, 1080, 60}});
    WindowSettingsResolution* w = Open();
    EXPECT_EQ(w->currentFullScreen, 0);
    EXPECT_FALSE(w->checkboxFullScreen->isChecked());
    w->OnPrevResolution();
    w->OnSwitchFullscreen(true);
    EXPECT_TRUE(w->checkboxFullScreen->isChecked());
    w->OnApplyResolutionChanges();
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_TRUE(Screen::fullScreen());
    // Dropping the preferences held in memory makes the next read come from the disk, which proves
    // that applying also saved them.
    Prefs::Reset();
    const StartupDisplay stored = StartupDisplay::Read();
    EXPECT_EQ(stored.width, 800);
    EXPECT_EQ(stored.height, 600);
    EXPECT_EQ(stored.fullScreenMode, StartupDisplay::fullScreenWindow);
    EXPECT_EQ(stored.monitor, 0);

    // A few frames later the window reads the real state again and offers no apply.
    Screen::SetSize(800, 600);  // what the window reported
    // The panel does not read the screen back at once but some frames after applying. With 800 x
    // 600 reported, it finds the first entry, and as nothing differs from the real state any more
    // the apply button goes away.
    Frames(5);
    EXPECT_FALSE(w->resolutionChanged);
    EXPECT_FALSE(w->buttonApplyResolution->activeSelf());
    EXPECT_EQ(w->currentResolutionIndex, 0);
}

// The target is the second display, 1920 x 1080. A size of 2560 x 1440 does not fit and becomes
// the display's own size in full screen. A 1280 x 720 window fits and is kept as it is. A window
// exactly as large as the display also turns full screen, since a window has to be smaller. Full
// screen at the display's size stays unchanged.
TEST_F(SettingsResolutionTest, AMonitorSwitchKeepsASizeThatFitsElseGoesFullScreenAndQuits) {
    struct Case {
        int width, height;
        bool fullScreen;
        int wantWidth, wantHeight, wantMode;
    } cases[] = {
        {2560, 1440, true, 1920, 1080, StartupDisplay::fullScreenWindow},
        {1280, 720, false, 1280, 720, StartupDisplay::windowedMode},
        {1920, 1080, false, 1920, 1080, StartupDisplay::fullScreenWindow},  // a window must be smaller
        {1920, 1080, true, 1920, 1080, StartupDisplay::fullScreenWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + (c.fullScreen ? " full screen" : " window"));
        // The quit request and the stored settings of the row before would satisfy this row's
        // checks, so both are wiped. The scene is loaded again for the new panel.
        Engine::Get().ResetForTests();
        Prefs::DeleteAll();
        Engine::Get().LoadSceneNow("empty");
        Screen::SetSize(c.width, c.height);
        Screen::SetFullScreen(c.fullScreen);
        Screen::SetResolutions({{1280, 720, 60}, {c.width, c.height, 60}});
        Screen::SetDisplays({{2560, 1440}, {1920, 1080}});
        WindowSettingsResolution* w = Open();
        // No answer is supplied by the test: this one call leads through to the stored settings
        // and the quit request, and the pending index is back at -1 afterwards.
        w->OnNextMonitor();
        EXPECT_EQ(w->currentMonitorIndex, 1);
        EXPECT_EQ(w->restartNewMonitorIndex, -1);
        EXPECT_TRUE(Engine::Get().quitRequested());
        Prefs::Reset();
        const StartupDisplay stored = StartupDisplay::Read();
        EXPECT_EQ(stored.monitor, 1);
        EXPECT_EQ(stored.width, c.wantWidth);
        EXPECT_EQ(stored.height, c.wantHeight);
        EXPECT_EQ(stored.fullScreenMode, c.wantMode);
        EXPECT_EQ(Prefs::GetInt("OpenSettingsOnStart", 0), 1);
    }

    // No such monitor, or the question declined: nothing but the pending index cleared.
    Engine::Get().ResetForTests();
    Prefs::DeleteAll();
    Engine::Get().LoadSceneNow("empty");
    Screen::SetDisplays({{1920, 1080}});
    WindowSettingsResolution* w = Open();
    w->OnNextMonitor();
    // The index is set by hand because the arrow can't reach it: there is one display, index 0.
    // Even a yes must then neither quit nor write OpenSettingsOnStart, which only a restart that
    // goes ahead sets to 1.
    w->restartNewMonitorIndex = 3;
    w->MonitorRestartMessageResult(true);
    EXPECT_EQ(w->restartNewMonitorIndex, -1);
    EXPECT_FALSE(Engine::Get().quitRequested());
    EXPECT_EQ(Prefs::GetInt("OpenSettingsOnStart", 0), 0);
}

TEST_F(SettingsResolutionTest, OnLinuxTheMonitorRowIsHidden) {
    Platform::linuxStandalone = true;
    // Two displays are listed so that the row can't be hidden merely for lack of a second monitor.
    // The resolution row must stay visible, which shows that only the monitor part is affected.
    Screen::SetDisplays({{1920, 1080}, {1920, 1080}});
    WindowSettingsResolution* w = Open();
    EXPECT_FALSE(w->monitorValue->gameObject()->activeSelf());
    EXPECT_FALSE(w->monitorNext->activeSelf());
    EXPECT_TRUE(w->resolutionValue->gameObject()->activeSelf());
}

}  // namespace
