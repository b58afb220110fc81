// The developers' testing tools: the HUD's key combination, the screenshot names, the test
// resolutions' cycle, the next translation and the spawner beside the ship.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "BootFixture.h"
#include "frame/CustomEditorScript.h"
#include "frame/CustomScript.h"
#include "frame/DevModeOnly.h"
#include "frame/Platform.h"
#include "frame/DrawEditorShipRange.h"
#include "frame/TestSpawner.h"
#include "frame/TestingHelper.h"
#include "frame/disableAlert.h"
#include "support/HttpsFileServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/input/InputInjector.h"
#include "platform/render/ScreenCapture.h"
#include "ui/MUI_setup_Scaler.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "ships/Ship.h"
#include "state/Player.h"
#include "state/eParty.h"
#include "ui/game/IngameUI.h"
#include "looks/Galion.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

// Runs the developer tools headless on an empty scene, feeding them injected keys, a replaced
// screen capturer and hand-made locations. The tools act through statics such as IngameUI::go, the
// test resolution index and the list of locations, so whatever a test sets there has to be undone
// before the base fixture shuts down.
class TestingToolsTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        LoadEmptyScene();
    }
    void TearDown() override {
        TestResets::RunAll();
        // At -1 no test resolution is chosen: screenshot names then use the real screen size, and
        // NextResolution begins with entry 0.
        MUI_setup_Scaler::currTestResolutionsIndex = -1;
        IngameUI::go = nullptr;
        Map::GetAllLocations().reset();
        BootTest::TearDown();
    }
};

TEST_F(TestingToolsTest, AltControlF10MovesTheHudOutOfViewAndBackOnlyWithBothKeys) {
    GameObject* hud = GameObject::Create("HUD");
    hud->transform()->SetLocalPosition({0, 0, 5});
    IngameUI::go = hud;
    GameObject::Create("Helper")->AddComponent<TestingHelper>();
    Frames(40);  // its half-second start
    // Holds the given keys, presses F10 and runs a frame so that the helper sees them together.
    // The frame after the release is needed too, or the next call would not count as a new press.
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
    // The HUD is hidden by flipping the sign of its local z, from 5 to -5, and not by deactivating
    // it, so the same combination brings it back.
    EXPECT_EQ(hud->transform()->localPosition().z, -5);
    press({KeyCode::LeftAlt, KeyCode::LeftControl});
    EXPECT_EQ(hud->transform()->localPosition().z, 5);

    // HideUI keeps the helpers' setting aside and gives it back.
    MUI_data::Set(eCheck::showHelpers, true);
    // While the HUD is hidden, the helpers setting reads false; the earlier value, true here,
    // returns with the HUD.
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
    // The number goes up by one with each call and is padded to four digits, so seven calls give
    // 0007.
    for (int i = 0; i < 7; ++i) helper->PrepareScreenShotNum(true);
    EXPECT_EQ(TestingHelper::ScreenshotName(""), "Screenshot_0007_1280x720.png");
    ASSERT_FALSE(MUI_setup_Scaler::testResolutions.empty());
    // Once an entry is chosen, its own screenshot name takes the place of the screen size in the
    // file name.
    MUI_setup_Scaler::currTestResolutionsIndex = 0;
    EXPECT_EQ(TestingHelper::ScreenshotName("_NoUI"),
              "Screenshot_0007_" + MUI_setup_Scaler::testResolutions[0].screenshotName + "_NoUI.png");

    std::vector<std::string> written;
    // Stands in for the screen: it records the path it is asked to write and reports success. The
    // lambda holds a reference to a local, so it has to be removed before the test ends.
    ScreenCapture::SetCapturer([&](const std::string& path, std::string&) {
        written.push_back(path);
        return true;
    });
    helper->TakeScreenshot("");
    // The name is computed again after the capture and still matches, so taking a screenshot does
    // not itself advance the number.
    EXPECT_EQ(written, std::vector<std::string>{TestingHelper::ScreenshotName("")});
    ScreenCapture::SetCapturer(nullptr);
    helper->TakeScreenshot("");
    EXPECT_TRUE(Logged("no screen to capture")) << "headless, the capture is refused";
}

TEST_F(TestingToolsTest, NextResolutionCyclesTheTestTableFromTheFirstEntry) {
    TestingHelper* helper = GameObject::Create("Helper")->AddComponent<TestingHelper>();
    const auto& table = MUI_setup_Scaler::testResolutions;
    ASSERT_GE(table.size(), 2u);
    // A coroutine runs up to its first yield as soon as it is started, so the new resolution can
    // be checked without running a frame.
    helper->StartCoroutine(helper->NextResolution());
    EXPECT_EQ(MUI_setup_Scaler::currTestResolutionsIndex, 0);
    EXPECT_EQ(Screen::width(), table[0].width);
    EXPECT_EQ(Screen::height(), table[0].height);
    EXPECT_FALSE(Screen::fullScreen());
    // Puts the index on the last entry by hand; one step further would equal the table's size,
    // which must wrap to 0.
    MUI_setup_Scaler::currTestResolutionsIndex = static_cast<int>(table.size()) - 1;
    helper->StartCoroutine(helper->NextResolution());
    EXPECT_EQ(MUI_setup_Scaler::currTestResolutionsIndex, 0) << "past the last entry, the first again";
}

TEST_F(TestingToolsTest, ScreenshotsAtEveryTestResolutionWithAndWithoutTheHudAtAFrozenPace) {
    GameObject* hud = GameObject::Create("HUD");
    hud->transform()->SetLocalPosition({0, 0, 5});
    IngameUI::go = hud;
    TestingHelper* helper = GameObject::Create("Helper")->AddComponent<TestingHelper>();
    std::vector<std::string> written;
    std::vector<float> hudZ, scales;
    // The HUD position and time scale are recorded at the moment of each capture, because both are
    // put back by the time the coroutine ends.
    ScreenCapture::SetCapturer([&](const std::string& path, std::string&) {
        written.push_back(path);
        hudZ.push_back(hud->transform()->localPosition().z);
        scales.push_back(Time::timeScale());
        return true;
    });
    const auto& table = MUI_setup_Scaler::testResolutions;
    ASSERT_GE(table.size(), 2u);
    helper->StartCoroutine(helper->TakeScreenshotAllRes());
    // Allows eight frames for each resolution and four spare ones; a slower sequence would fail
    // the count below.
    Frames(static_cast<int>(table.size()) * 8 + 4);
    ASSERT_EQ(written.size(), table.size() * 2);
    // Captures come in pairs for each resolution, the even index with the HUD and the odd one
    // without. The number stays 0000 because nothing here calls PrepareScreenShotNum.
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(written[2 * i], "Screenshot_0000_" + table[i].screenshotName + ".png");
        EXPECT_EQ(written[2 * i + 1], "Screenshot_0000_" + table[i].screenshotName + "_NoUI.png");
        EXPECT_GT(hudZ[2 * i], 0) << "with the HUD";
        EXPECT_LT(hudZ[2 * i + 1], 0) << "without it";
        EXPECT_FLOAT_EQ(scales[2 * i], 0.01f);
    }
    // The time scale and the HUD are restored, but the screen stays at the last test resolution.
    EXPECT_EQ(Screen::width(), table.back().width);
    EXPECT_EQ(Time::timeScale(), 1) << "the pace is given back";
    EXPECT_GT(hud->transform()->localPosition().z, 0);
    ScreenCapture::SetCapturer(nullptr);
}

TEST_F(TestingToolsTest, ShowAllTownsUncoversTheChosenKindsAfterTheSkippedOnes) {
    // Adds a location to the map's shared list, which does not exist until the first call makes it
    // and which TearDown removes again. The type is 1 for a town and 0 for anything else here.
    auto add = [](int area, bool town, eParty party, bool hidden = false) {
        auto* l = GameObject::Create("Location" + std::to_string(area))->AddComponent<Location>();
        l->area = area;
        l->type = town ? 1 : 0;
        l->party = l->originalParty = ToInt(party);
        l->hiddenByQuests = hidden;
        auto& all = Map::GetAllLocations();
        if (!all) all.emplace();
        all->emplace_back(l);
    };
    add(3, true, eParty::british);
    add(5, true, eParty::smugglers);
    add(8, true, eParty::cannibal);
    add(9, false, eParty::british);        // not a town
    add(11, true, eParty::spain, true);    // hidden by the quests
    add(12, true, eParty::french, true);   // hidden, but already known
    add(14, true, eParty::french);
    add(20, true, eParty::spain);
    // Area 12 is hidden like area 11, so it can only be known afterwards because it was uncovered
    // before the call.
    Player::UncoverLocation(12);
    TestingHelper* helper = GameObject::Create("Helper")->AddComponent<TestingHelper>();
    // The last argument is a number of matching areas to pass over, not an area number. With 2,
    // areas 3 and 5 are passed over; 8 is not of a chosen kind, 9 is no town and 11 is hidden, so
    // 14 and 20 are the ones newly uncovered.
    helper->ShowAllTowns(true, false, true, false, 2);  // 3 and 5 skipped
    for (int area : {12, 14, 20}) EXPECT_TRUE(Player::IsLocationKnown(area)) << area;
    for (int area : {3, 5, 8, 9, 11}) EXPECT_FALSE(Player::IsLocationKnown(area)) << area;

    // Missions: every area counts, with a location or not.
    helper->ShowAllTowns(false, false, false, true, 1995);
    for (int area : {1995, 1999}) EXPECT_TRUE(Player::IsLocationKnown(area)) << area;
    EXPECT_FALSE(Player::IsLocationKnown(1994));
}

TEST_F(TestingToolsTest, TheLayoutCommandPutsTheDefaultFigureheadOnTheBowOfAShipWithoutOne) {
    EXPECT_FLOAT_EQ(CustomEditorScript::GalionScale(22.77f), 0.268f);
    EXPECT_FLOAT_EQ(CustomEditorScript::GalionScale(58.0f), 0.59f);
    // A straight line through the two points above would give about 0.06 at length 0, so this case
    // is the one that reaches the lower limit.
    EXPECT_FLOAT_EQ(CustomEditorScript::GalionScale(0), 0.1f) << "never below 0.1";

    GameObject* model = GameObject::Create("Model");
    // The offset of 3 tells world space from local space: the hull and LOD follow the model, so
    // the figurehead must also be at x = 3.
    model->transform()->SetPosition({3, 0, 0});
    auto* ship = model->AddComponent<Ship>();
    GameObject* hull = GameObject::Create("Hull");
    hull->transform()->SetParent(model->transform(), false);
    GameObject* lod = GameObject::Create("LOD");
    lod->transform()->SetParent(hull->transform(), false);
    ship->hull = hull->transform();
    GameObject* shape = GameObject::Create("HullForDestruction");
    shape->transform()->SetParent(hull->transform(), false);
    ship->hullForDestruction = shape->AddComponent<MeshRenderer>();
    model->AddComponent<CustomEditorScript>()->AddGalion();
    // The component is gone only after a frame has run, so the check that it removed itself has to
    // wait for one.
    Frames(1);
    EXPECT_EQ(model->GetComponent<CustomEditorScript>(), nullptr) << "it removes itself";
    Transform* galion = lod->transform()->Find("DefaultGalion");
    ASSERT_NE(galion, nullptr) << "named without (Clone), under LOD";
    EXPECT_NE(galion->gameObject()->GetComponent<Galion>(), nullptr);
    // The expected place comes from the bounds of the destruction hull: the top edge for y, the
    // front edge for z, and the length along z for the scale.
    const Bounds b = ship->hullForDestruction->bounds();
    EXPECT_EQ(galion->position().x, 3);
    EXPECT_EQ(galion->position().y, b.max().y);
    EXPECT_EQ(galion->position().z, b.max().z);
    EXPECT_NEAR(galion->localEulerAngles().x, 18, 1e-3f);
    const float s = CustomEditorScript::GalionScale(b.size().z);
    EXPECT_NEAR(galion->localScale().x, s, 1e-5f);

    // A second command finds the figurehead and adds none.
    model->AddComponent<CustomEditorScript>()->AddGalion();
    Frames(1);
    int figureheads = 0;
    // Passing true also includes inactive objects, so a hidden duplicate would be counted.
    for (Galion* g : model->GetComponentsInChildren<Galion>(true)) figureheads += g != nullptr;
    EXPECT_EQ(figureheads, 1);
}

TEST_F(TestingToolsTest, TheSpawnerDropsItsObjectToTheShipsRightOnlyWithAShip) {
    GameObject* original = GameObject::Create("Crate");
    original->SetActive(false);
    auto* spawner = GameObject::Create("Spawner")->AddComponent<TestSpawner>();
    spawner->objectToSpawn = original;
    auto count = [] {
        int n = 0;
        // Matching the start of the name catches copies too, as an instantiated object has
        // "(Clone)" added to its name. The original itself accounts for the count of 1.
        GameObject::VisitLoaded([&](GameObject& go) { n += go.name().starts_with("Crate"); });
        return n;
    };
    InputInjector::KeyDown(KeyCode::B);
    Frames(1);
    InputInjector::KeyUp(KeyCode::B);
    Frames(1);
    EXPECT_EQ(count(), 1) << "no ship, nothing spawned";
}

// The scene's testing tools sit on an object kept only in developer mode.
TEST_F(TestingToolsTest, TheToolsObjectStaysOnlyInDeveloperMode) {
    for (const bool devMode : {false, true}) {
        SCOPED_TRACE(devMode);
        Platform::ResetForTests();
        // Both values are set by hand, so the loop decides the mode and not the machine the test
        // runs on.
        Platform::devModeChecked = true;
        Platform::dev_mode_contents = devMode ? "IAP_testLog=1\n" : "";
        TestingHelper::instance = nullptr;
        GameObject* tools = GameObject::Create("DevTools");
        // Keeping the object inactive while the components are added lets them wake together,
        // after DevModeOnly is already in place. Otherwise the helper would wake, and could set
        // its instance, on its own.
        tools->SetActive(false);
        tools->AddComponent<DevModeOnly>();
        tools->AddComponent<TestingHelper>();
        tools->AddComponent<TestSpawner>();
        Ref<GameObject> kept = tools;
        tools->SetActive(true);
        Frames(2);
        EXPECT_EQ(bool(kept), devMode);
        EXPECT_EQ(bool(TestingHelper::instance), devMode) << "the helper runs only in developer mode";
        // Removes the helper that stays alive in the developer pass; the frame that follows
        // completes the destruction.
        if (kept) Object::Destroy(kept.get());
        Frames(1);
    }
    Platform::ResetForTests();
}

TEST_F(TestingToolsTest, TheProbesLogAndTheRangeMarkerLeavesTheGame) {
    GameObject* go = GameObject::Create("Probe");
    go->AddComponent<disableAlert>();
    go->AddComponent<CustomScript>();
    auto* range = go->AddComponent<DrawEditorShipRange>();
    (void)range;
    // The range marker takes itself off within one frame, while the two logging probes stay on the
    // object for the checks below.
    Frames(1);
    EXPECT_EQ(go->GetComponent<DrawEditorShipRange>(), nullptr);
    EXPECT_TRUE(Logged("CustomScript OnEnable Probe"));
    // Switching the object off triggers both probes' disable messages at once.
    go->SetActive(false);
    EXPECT_TRUE(Logged("===Iam disabled Probe"));
    EXPECT_TRUE(Logged("CustomScript OnDisable Probe"));
}

}  // namespace

// The secure-connection test logs the page, or the error of a page that cannot be had
// securely (missing, or served with a certificate no trusted authority signed).
TEST_F(TestingToolsTest, TheHttpsTestLogsThePageOrTheError) {
    struct Row {
        HttpsFileServer::Cert cert;
        const char* path;
        const char* logged;
    };
    // The rows cover a page that arrives, a path the server does not serve, and a page that exists
    // but whose certificate is signed by an unknown authority.
    for (const Row& row : {Row{HttpsFileServer::Cert::Trusted, "/page", "A page over TLS"},
                           Row{HttpsFileServer::Cert::Trusted, "/missing", "ERROR: "},
                           Row{HttpsFileServer::Cert::UnknownCa, "/page", "ERROR: "}}) {
        SCOPED_TRACE(row.path);
        HttpsFileServer server(row.cert);
        ASSERT_TRUE(server.ok());
        server.Serve("/page", "A page over TLS");
        auto* helper = GameObject::Create("Helper")->AddComponent<TestingHelper>();
        helper->testHttpsUrl = server.url(row.path);
        // The logs are emptied for each row; an "ERROR: " left by the second row would otherwise
        // satisfy the third at once.
        infos.clear();
        errors.clear();
        helper->gameObject()->SendMessage("TestHttps");
        // The request takes real time, so frames alternate with short sleeps. The loop stops as
        // soon as the expected line appears and gives up after 1000 turns, which is at least 5 s.
        for (int i = 0; i < 1000 && !Logged(row.logged); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(Logged(row.logged));
        // The page's text may appear in the first row only. In the third row the server does have
        // the page, so this shows that its content is not accepted over the untrusted connection.
        EXPECT_EQ(Logged("A page over TLS"), std::string(row.logged) != "ERROR: ");
        // Destroyed immediately, so the helper is gone before the server leaves scope and before
        // the next row makes its own.
        Object::DestroyImmediate(helper->gameObject());
    }
}
