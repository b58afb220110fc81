// The cloud controller's start decision and its screen handing: which screen (or the main
// menu) each kind of player gets at the first start of the run and when the cloud screens
// are opened again, the cloud scene's copy handing its screens over, and when the conflict
// box is asked for. A test adapter stands for the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "online/CloudSave_Config.h"
#include "online/CloudSave_Controller.h"
#include "online/CloudSave_GameInterface.h"
#include "online/CloudSave_Screen_CloudInfo.h"
#include "online/CloudSave_Screen_Login.h"
#include "online/CloudSave_Screen_Menu.h"
#include "online/CloudSave_StoreLogin.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/http/Http.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "platform/io/IoTestSupport.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/io/PrefsStore.h"
#include "platform/io/Resources.h"
#include "platform/render/TextMesh.h"
#include "platform/text/DateTime.h"
#include "ui/MUI_InputText.h"
#include "ui/MUI_ScreenKeyboard.h"

// The game's side as the tests need it: counts what the controller asks of it.
class FirstScreenAdapter : public CloudSave_GameInterface {
public:
    std::string TranslateText(const std::string& text) override { return text; }
    std::string GetGameID() override { return "Test"; }
    std::string GetGameVersion() override { return "1"; }
    std::string GetSaveName() override { return "gameplay"; }
    void BackToMainMenuScene() override { ++backToMainMenu; }
    uint32_t GetSaveCloudUserId() override { return 0; }
    std::string ExportGameSave() override { return "1;#!5;5@J8#S$3-0;0;10;"; }
    bool ImportGameSave(const std::string&) override { return ++imports, true; }
    std::string GetSavePreviewLabels() override { return "a\nb"; }
    std::string GetSavePreview(const std::string&) override { return ""; }
    CompareSaveResult CompareSave(const std::string&, const std::string&) override { return compare; }
    bool CanSendChangedLocalSaveInCurrentLevel() override { return false; }
    GameObject* GetCloudStatusLineObject() override { return statusLine; }
    bool ShowCloudSavesConflictMessageBox(const std::string&) override {
        ++boxAsked;
        return boxInScene;
    }
    void OnShowCloudScreens() override { ++shown; }

    int backToMainMenu = 0, imports = 0, boxAsked = 0, shown = 0;
    bool boxInScene = false;
    CompareSaveResult compare = CompareSaveResult::Equal;
    GameObject* statusLine = nullptr;
};
REGISTER_COMPONENT(FirstScreenAdapter, CloudSave_GameInterface)

namespace {

using Session = CloudSave_UserSession;
using Store = CloudSave_StoreLogin;

class CloudSave_FirstScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        Engine::Get().ResetForTests();
        Paths::SetDataDir(tmp.path());
        auto store = std::make_unique<PrefsStore>(tmp / "prefs.sqlite");
        ASSERT_TRUE(store->Open());
        Prefs::UseStore(std::move(store));
        // A closed port: the logins that the cases start fail at once, offline.
        CloudSave_Config::UseSettings("http://127.0.0.1:1/Game/Server.php", "token", "salt");
        DateTime::SetNowOverride(now);
        adapter = GameObject::Create("Adapter")->AddComponent<FirstScreenAdapter>();
    }
    void TearDown() override {
        Http::Shutdown();
        Http::Pump();
        DateTime::SetNowOverride(std::nullopt);
        Prefs::Reset();
        Paths::SetDataDir({});
        TestResets::RunAll();
        Engine::Get().ResetForTests();
    }

    // An inactive object with a component that wakes when the object is switched on.
    template <class T>
    static T* Inactive(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        return go->AddComponent<T>();
    }
    // The cloud scene as it loads: its screens, and its controller, which hands them to the
    // singleton; the singleton decides on its next frame.
    void LoadCloudScene() {
        CloudSave_Controller::Instance();
        cloudInfo = Inactive<CloudSave_Screen_CloudInfo>("CloudInfo");
        login = Inactive<CloudSave_Screen_Login>("Login");
        login->loginButtonText = GameObject::Create("Caption")->AddComponent<TextMesh>();
        autoLogin = Inactive<CloudSave_Screen_Login>("AutoLogin");
        menu = Inactive<CloudSave_Screen_Menu>("Menu");
        auto* copy = Inactive<CloudSave_Controller>("CloudSaveScreens");
        copy->cloudInfoScreen = cloudInfo;
        copy->loginScreen = login;
        copy->autoLoginScreen = autoLogin;
        copy->menuScreen = menu;
        copy->gameObject()->SetActive(true);
        Engine::Get().RunFrame(0.02f);
    }
    CloudSave_Controller* Controller() { return CloudSave_Controller::instance.get(); }

    iotest::TempDir tmp;
    iotest::ScopedEnv noBus{"DBUS_SESSION_BUS_ADDRESS", std::nullopt};
    iotest::ScopedEnv noRuntime{"XDG_RUNTIME_DIR", std::nullopt};
    const DateTime now = DateTime::FromUnixSeconds(1'800'000'000);
    FirstScreenAdapter* adapter = nullptr;
    CloudSave_Screen_CloudInfo* cloudInfo = nullptr;
    CloudSave_Screen_Login* login = nullptr;
    CloudSave_Screen_Login* autoLogin = nullptr;
    CloudSave_Screen_Menu* menu = nullptr;
};

TEST_F(CloudSave_FirstScreenTest, TheStartDecision) {
    enum class Start { None, Today, Yesterday };
    struct Case {
        const char* name;
        bool firstRun;
        Start firstStart;
        bool email, password, loggedIn;
        int offersDeclined, openSettings;
        const char* shown;  // "mainmenu" or the screen's object name
        bool screensAsked;  // past the first start's own steps: the adapter is told
        bool loggingIn, manualFirstLogin;
    } cases[] = {
        {"first start ever", true, Start::None, false, false, false, 0, 0, "mainmenu", false, false, false},
        {"first day, e-mail remembered", true, Start::Today, true, false, false, 0, 0, "Login", true, false, true},
        {"a later day, nothing stored", true, Start::Yesterday, false, false, false, 0, 0, "CloudInfo", true, false,
         true},
        {"a later day, the offer declined twice", true, Start::Yesterday, false, false, false, 2, 0, "mainmenu", true,
         false, true},
        {"stored login", true, Start::Today, true, true, false, 0, 0, "mainmenu", false, true, false},
        {"restart for the resolution", true, Start::Yesterday, false, false, false, 0, 1, "mainmenu", false, false,
         false},
        {"opened again, logged in", false, Start::Today, false, false, true, 0, 0, "Menu", true, false, false},
        {"opened again, stored login", false, Start::Today, true, true, false, 0, 0, "AutoLogin", true, false, false},
        {"opened again, nothing stored", false, Start::Today, false, false, false, 0, 0, "Login", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.firstStart == Start::Today) Store::SetString(Store::firstTimeKey, now.addMinutes(-5).toSortableString());
        if (c.firstStart == Start::Yesterday) Store::SetString(Store::firstTimeKey, now.addDays(-1).toSortableString());
        if (c.email) Store::SetString(Store::emailKey, "sam@harbour.org");
        if (c.password) Store::SetString(Store::passwordKey, "Tide-42");
        Store::SetInt(Store::infoScreenCountKey, c.offersDeclined);
        Prefs::SetInt("OpenSettingsOnStart", c.openSettings);
        if (c.loggedIn) {
            Session::logged_email = "sam@harbour.org";
            Session::logged_password = "Tide-42";
            Session::cloudSaveReceived = true;  // the menu compares without asking the server
        }
        CloudSave_Controller::firstRun = c.firstRun;

        LoadCloudScene();
        ASSERT_NE(Controller(), nullptr);
        EXPECT_FALSE(CloudSave_Controller::firstRun);
        const std::string expected = c.shown;
        EXPECT_EQ(adapter->backToMainMenu, expected == "mainmenu" ? 1 : 0);
        CloudSave_Screen* current = Controller()->currentScreen.get();
        EXPECT_EQ(current ? current->gameObject()->name() : std::string("mainmenu"), expected);
        if (current) EXPECT_TRUE(current->gameObject()->activeSelf());
        for (CloudSave_Screen* s : {static_cast<CloudSave_Screen*>(cloudInfo), static_cast<CloudSave_Screen*>(login),
                                    static_cast<CloudSave_Screen*>(autoLogin), static_cast<CloudSave_Screen*>(menu)})
            if (s != current) EXPECT_FALSE(s->gameObject()->activeSelf()) << s->gameObject()->name();
        EXPECT_EQ(adapter->shown, c.screensAsked ? 1 : 0);
        EXPECT_EQ(CloudSave_Controller::IsLoggingIn(), c.loggingIn);
        EXPECT_EQ(Controller()->manualFirstLoginScreen, c.manualFirstLogin);
        // The first start is noted once and then kept.
        EXPECT_FALSE(Store::GetString(Store::firstTimeKey).empty());
    }
}

TEST_F(CloudSave_FirstScreenTest, ConflictsAskWhereTheBoxIs) {
    CloudSave_Controller::firstRun = false;
    LoadCloudScene();
    CloudSave_Controller* controller = Controller();
    adapter->compare = CloudSave_GameInterface::CompareSaveResult::Conflict;

    // The first manual login of the run returns to the main menu: the box opens on the
    // frame after, not at once.
    controller->manualFirstLoginScreen = true;
    controller->OnReceivedCloudSave(login, "cloud", true);
    EXPECT_EQ(adapter->boxAsked, 0);
    Engine::Get().RunFrame(0.02f);
    EXPECT_EQ(adapter->boxAsked, 1);
    Engine::Get().RunFrame(0.02f);
    EXPECT_EQ(adapter->boxAsked, 1);

    // The account menu compares by itself.
    controller->OnReceivedCloudSave(menu, "cloud", true);
    EXPECT_EQ(adapter->boxAsked, 1);
    EXPECT_EQ(Session::cloudSave, "cloud");

    // A background login that ends where there is no box: the status line says it, and the
    // next scene that has the box asks (once).
    GameObject* line = GameObject::Create("StatusLine");
    line->AddComponent<TextMesh>();
    controller->statusLineObject = line;
    controller->OnReceivedCloudSave(nullptr, "cloud", true);
    EXPECT_EQ(adapter->boxAsked, 2);
    EXPECT_EQ(line->GetComponent<TextMesh>()->text(), "tCloudSavesConflict");
    EXPECT_EQ(adapter->imports, 0);

    std::filesystem::create_directories(tmp / "Scenes");
    std::ofstream(tmp / "Scenes" / "Empty.scene.json") << R"({"objects": []})";
    Resources::SetRoot(tmp.path());
    adapter->boxInScene = true;
    GameObject* menuLine = GameObject::Create("MenuLine");
    menuLine->AddComponent<TextMesh>();
    Object::DontDestroyOnLoad(menuLine);
    adapter->statusLine = menuLine;
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Empty"));
    EXPECT_EQ(adapter->boxAsked, 3);
    EXPECT_EQ(menuLine->GetComponent<TextMesh>()->text(), "tCloudNotLoggedInInfo");
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Empty"));
    EXPECT_EQ(adapter->boxAsked, 3) << "asked once";
    Resources::SetRoot({});

    // A better cloud save is taken without asking.
    adapter->compare = CloudSave_GameInterface::CompareSaveResult::Better;
    controller->OnReceivedCloudSave(nullptr, "cloud", true);
    EXPECT_EQ(adapter->imports, 1);
    EXPECT_EQ(adapter->boxAsked, 3);
}

// On a touch device the shipped login screen's fields open the cloud scene's on-screen
// keyboard in place of the screen; the password stays hidden on the keyboard's line.
TEST_F(CloudSave_FirstScreenTest, OnATouchDeviceTheLoginFieldsOpenTheOnScreenKeyboard) {
    Resources::SetRoot(GALEBORN_ASSETS_DIR);
    ASSERT_TRUE(Engine::Get().LoadSceneNow("CloudSave"));
    TouchScreenKeyboard::SetSupported(true);
    GameObject* screen = nullptr;
    for (CloudSave_Screen_Login* s : GameObject::FindObjectsOfType<CloudSave_Screen_Login>(true))
        if (s->gameObject()->name() == "Login") screen = s->gameObject();
    auto* keyboard = GameObject::FindObjectOfType<MUI_ScreenKeyboard>(true);
    ASSERT_TRUE(screen && keyboard);
    GameObject* keys = keyboard->gameObject();
    for (const auto& [name, password] : {std::pair{"Email", false}, std::pair{"Password", true},
                                         std::pair{"Repeat", true}}) {
        SCOPED_TRACE(name);
        screen->SetActive(true);
        auto* field = screen->transform()->Find(name)->gameObject()->GetComponent<MUI_InputText>();
        ASSERT_NE(field, nullptr);
        field->SetText("kid@harbour.org", 0);
        field->Click();
        EXPECT_TRUE(keys->activeSelf()) << "the field opens the keyboard";
        EXPECT_FALSE(screen->activeSelf()) << "in place of the login screen";
        ASSERT_TRUE(keyboard->inputText);
        EXPECT_EQ(keyboard->inputText->GetText(), "kid@harbour.org");
        EXPECT_EQ(keyboard->inputText->passwordInput, password);
        keyboard->OnKeyPressed("ENTER");
        EXPECT_FALSE(keys->activeSelf());
    }
    TouchScreenKeyboard::SetSupported(false);
    Resources::SetRoot({});
}

}  // namespace
