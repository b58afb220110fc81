// The frame-rate choice: the refresh-rate table per kind of build, the applied choice and
// the settings panel's two checkboxes.
#include "platform/core/Application.h"
#include <memory>
#include <stdexcept>

#include "BootFixture.h"
#include "frame/NativeBridge.h"
#include "online/CloudSave_Checkbox.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"

namespace {
// Claims to have exactly one system feature, which is how the Play PC and Chrome OS cases below
// tell Init() what they run on. The two keyboard answers are fixed values that no check here looks
// at.
class FeatureBridge : public NativeBridge {
public:
    explicit FeatureBridge(std::string feature) : feature_(std::move(feature)) {}
    bool HasSystemFeature(const std::string& feature) override { return feature == feature_; }
    int KeyboardConfiguration() override { return 2; }
    int HardKeyboardHidden() override { return 1; }

private:
    std::string feature_;
};
}  // namespace

TEST_F(BootTest, FrameRatesFollowTheRefreshRateAndTheKindOfBuild) {
    enum Kind { Desktop, Phone, PlayPC, ChromeOS, IPhone };
    // On a desktop the high rate is the refresh rate and the limited one is half of it in whole
    // numbers, but not below 30: 75 gives 37, 50 gives 30 instead of 25. An unknown rate (0) gives
    // 60 and 120. Phones are limited to 30; 90 Hz stays 90 as the high rate, while 120 Hz and an
    // unknown rate give 60. Play PC and Chrome OS follow the desktop rules.
    struct Case {
        Kind kind;
        int refreshRate;
        int limited, high;
    } cases[] = {
        {Desktop, 0, 60, 120},   {Desktop, 60, 30, 60},  {Desktop, 50, 30, 50},
        {Desktop, 75, 37, 75},   {Desktop, 120, 60, 120}, {Desktop, 144, 72, 144},
        {Phone, 60, 30, 60},     {Phone, 90, 30, 90},    {Phone, 120, 30, 60},
        {Phone, 0, 30, 60},      {IPhone, 90, 30, 90},   {PlayPC, 75, 37, 75},
        {ChromeOS, 0, 60, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.refreshRate) + " Hz");
        ResetStatics();
        // Play PC and Chrome OS count as Android too and differ from a phone just by the bridge
        // set below. Flags, bridge and screen must all be in place before Init() works out the
        // rates.
        Platform::android = c.kind == Phone || c.kind == PlayPC || c.kind == ChromeOS;
        Platform::iOS = c.kind == IPhone;
        Platform::google = Platform::android;
        if (c.kind == PlayPC)
            Platform::SetNativeBridge(std::make_unique<FeatureBridge>("com.google.android.play.feature.HPE_EXPERIENCE"));
        if (c.kind == ChromeOS) Platform::SetNativeBridge(std::make_unique<FeatureBridge>("org.chromium.arc"));
        Screen::SetSize(1280, 720, 96, c.refreshRate);
        FPSSetup::Init();
        EXPECT_EQ(FPSSetup::valLimited, c.limited);
        EXPECT_EQ(FPSSetup::valHigh, c.high);
    }
}

TEST_F(BootTest, UpdateFramerateAppliesTheStoredChoiceAndKeepsTheDisplayOn) {
    // The rates expected at 90 Hz are those of the phone rows above, 30 and 90.
    Screen::SetSize(1280, 720, 96, 90);
    for (bool high : {false, true}) {
        MUI_data::ResetForTests();
        MUI_data::Init();
        MUI_data::Set(eCheck::highFPS, high);
        ASSERT_TRUE(MUI_data::Save());
        MUI_data::ResetForTests();  // not ready: UpdateFramerate loads the record
        FPSSetup::Init();
        EXPECT_TRUE(MUI_data::ready);
        EXPECT_EQ(Application::targetFrameRate(), high ? 90 : 30);
        EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
        // No console exists in this test, so the logged line is found in the start buffer.
        EXPECT_NE(DevConsole::startText.find("FPSSetup UpdateFramerate " + std::to_string(high ? 90 : 30) + "\n"),
                  std::string::npos);
    }
}

TEST_F(BootTest, FrameRatePanelShowsAndStoresTheChoice) {
    Screen::SetSize(1280, 720, 96, 90);
    MUI_data::Init();
    FPSSetup::Init();
    Engine::Get().LoadSceneNow("mainmenu");
    GameObject* panel = GameObject::Create("Panel");
    // The panel stays inactive until its boxes and labels are assigned, because it fills them when
    // it is activated.
    panel->SetActive(false);
    auto* setup = panel->AddComponent<FPSSetup>();
    auto* limited = GameObject::Create("Limited")->AddComponent<CloudSave_Checkbox>();
    auto* high = GameObject::Create("High")->AddComponent<CloudSave_Checkbox>();
    setup->checkboxLimited = limited;
    setup->checkboxHigh = high;
    setup->textLimited = GameObject::Create("LimitedText")->AddComponent<TextMesh>();
    setup->textHigh = GameObject::Create("HighText")->AddComponent<TextMesh>();
    panel->SetActive(true);
    EXPECT_EQ(setup->textLimited->text(), "30");
    EXPECT_EQ(setup->textHigh->text(), "90");
    EXPECT_TRUE(limited->isChecked());
    EXPECT_FALSE(high->isChecked());

    // The high box was ticked: the limited one follows, the choice is stored and applied.
    high->SetIsChecked(true);
    // The message stands in for the click handler's call and carries the new state of the box; the
    // box itself was ticked by hand just before.
    panel->SendMessage("OnClickHigh", true);
    EXPECT_FALSE(limited->isChecked());
    EXPECT_TRUE(MUI_data::Get(eCheck::highFPS));
    EXPECT_EQ(Application::targetFrameRate(), 90);
    // Dropping the record in memory first means that the value read next can come only from the
    // stored preferences.
    MUI_data::ResetForTests();
    MUI_data::Load();
    EXPECT_TRUE(MUI_data::Get(eCheck::highFPS)) << "the choice was stored";

    limited->SetIsChecked(true);
    panel->SendMessage("OnClickLimited", true);
    EXPECT_FALSE(high->isChecked());
    EXPECT_FALSE(MUI_data::Get(eCheck::highFPS));
    EXPECT_EQ(Application::targetFrameRate(), 30);
}
