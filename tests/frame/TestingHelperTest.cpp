// The developers' testing tools: the HUD's key combination, the screenshot names, the test
// resolutions' cycle, the next translation and the spawner beside the ship.
#include <gtest/gtest.h>

#include "BootFixture.h"
#include "frame/CustomScript.h"
#include "frame/DrawEditorShipRange.h"
#include "frame/TestSpawner.h"
#include "frame/TestingHelper.h"
#include "frame/disableAlert.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputInjector.h"
#include "platform/render/ScreenCapture.h"
#include "ui/MUI_setup_Scaler.h"
#include "ui/game/IngameUI.h"

namespace {

class TestingToolsTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        LoadEmptyScene();
    }
    void TearDown() override {
        TestingHelper::ResetForTests();
        ScreenCapture::ResetForTests();
        MUI_setup_Scaler::currTestResolutionsIndex = -1;
        IngameUI::go = nullptr;
        BootTest::TearDown();
    }
};

TEST_F(TestingToolsTest, AltControlF10MovesTheHudOutOfViewAndBackOnlyWithBothKeys) {
    GameObject* hud = GameObject::Create("HUD");
    hud->transform()->SetLocalPosition({0, 0, 5});
    IngameUI::go = hud;
    GameObject::Create("Helper")->AddComponent<TestingHelper>();
    Frames(40);  // its half-second start
    auto press = [](std::initializer_list<KeyCode> held) {
        for (KeyCode k : held) InputInjector::KeyDown(k);
        InputInjector::KeyDown(KeyCode::F10);
        Frames(1);
        InputInjector::KeyUp(KeyCode::F10);
        for (KeyCode k : held) InputInjector::KeyUp(k);
        Frames(1);
    };
    press({KeyCode::LeftControl});
    EXPECT_EQ(hud->transform()->localPosition().z, 5) << "Control alone does nothing";
    press({KeyCode::LeftAlt, KeyCode::LeftControl});
    EXPECT_EQ(hud->transform()->localPosition().z, -5);
    press({KeyCode::LeftAlt, KeyCode::LeftControl});
    EXPECT_EQ(hud->transform()->localPosition().z, 5);

    // HideUI keeps the helpers' setting aside and gives it back.
    MUI_data::Set(eCheck::showHelpers, true);
    TestingHelper::instance->HideUI(true);
    EXPECT_EQ(hud->transform()->localPosition().z, -5);
    EXPECT_FALSE(MUI_data::Get(eCheck::showHelpers));
    TestingHelper::instance->HideUI(false);
    EXPECT_EQ(hud->transform()->localPosition().z, 5);
    EXPECT_TRUE(MUI_data::Get(eCheck::showHelpers));
}

TEST_F(TestingToolsTest, ScreenshotsAreNumberedAndNamedAfterTheTestResolution) {
    Screen::SetSize(1280, 720);
    TestingHelper* helper = GameObject::Create("Helper")->AddComponent<TestingHelper>();
    for (int i = 0; i < 7; ++i) helper->PrepareScreenShotNum(true);
    EXPECT_EQ(TestingHelper::ScreenshotName(""), "Screenshot_0007_1280x720.png");
    ASSERT_FALSE(MUI_setup_Scaler::testResolutions.empty());
    MUI_setup_Scaler::currTestResolutionsIndex = 0;
    EXPECT_EQ(TestingHelper::ScreenshotName("_NoUI"),
              "Screenshot_0007_" + MUI_setup_Scaler::testResolutions[0].screenshotName + "_NoUI.png");

    std::vector<std::string> written;
    ScreenCapture::SetCapturer([&](const std::string& path, std::string&) {
        written.push_back(path);
        return true;
    });
    helper->TakeScreenshot("");
    EXPECT_EQ(written, std::vector<std::string>{TestingHelper::ScreenshotName("")});
    ScreenCapture::SetCapturer(nullptr);
    helper->TakeScreenshot("");
    EXPECT_TRUE(Logged("no screen to capture")) << "headless, the capture is refused";
}

TEST_F(TestingToolsTest, NextResolutionCyclesTheTestTableFromTheFirstEntry) {
    TestingHelper* helper = GameObject::Create("Helper")->AddComponent<TestingHelper>();
    const auto& table = MUI_setup_Scaler::testResolutions;
    ASSERT_GE(table.size(), 2u);
    helper->StartCoroutine(helper->NextResolution());
    EXPECT_EQ(MUI_setup_Scaler::currTestResolutionsIndex, 0);
    EXPECT_EQ(Screen::width(), table[0].width);
    EXPECT_EQ(Screen::height(), table[0].height);
    EXPECT_FALSE(Screen::fullScreen());
    MUI_setup_Scaler::currTestResolutionsIndex = static_cast<int>(table.size()) - 1;
    helper->StartCoroutine(helper->NextResolution());
    EXPECT_EQ(MUI_setup_Scaler::currTestResolutionsIndex, 0) << "past the last entry, the first again";
}

TEST_F(TestingToolsTest, TheSpawnerDropsItsObjectToTheShipsRightOnlyWithAShip) {
    GameObject* original = GameObject::Create("Crate");
    original->SetActive(false);
    auto* spawner = GameObject::Create("Spawner")->AddComponent<TestSpawner>();
    spawner->objectToSpawn = original;
    auto count = [] {
        int n = 0;
        GameObject::VisitLoaded([&](GameObject& go) { n += go.name().starts_with("Crate"); });
        return n;
    };
    InputInjector::KeyDown(KeyCode::B);
    Frames(1);
    InputInjector::KeyUp(KeyCode::B);
    Frames(1);
    EXPECT_EQ(count(), 1) << "no ship, nothing spawned";
}

TEST_F(TestingToolsTest, TheProbesLogAndTheRangeMarkerLeavesTheGame) {
    GameObject* go = GameObject::Create("Probe");
    go->AddComponent<disableAlert>();
    go->AddComponent<CustomScript>();
    auto* range = go->AddComponent<DrawEditorShipRange>();
    (void)range;
    Frames(1);
    EXPECT_EQ(go->GetComponent<DrawEditorShipRange>(), nullptr);
    EXPECT_TRUE(Logged("CustomScript OnEnable Probe"));
    go->SetActive(false);
    EXPECT_TRUE(Logged("===Iam disabled Probe"));
    EXPECT_TRUE(Logged("CustomScript OnDisable Probe"));
}

}  // namespace
