// The login screen against the local online service: what was typed is checked before
// anything is sent, a login stores the login it used, and a failed automatic login shows
// the manual screen with the same error text.
#include <gtest/gtest.h>

#include <string>

#include "CloudScreensFixture.h"
#include "online/CloudSave_Controller.h"
#include "online/CloudSave_Game.h"
#include "online/CloudSave_InfoMessage.h"
#include "online/CloudSave_Screen_Login.h"
#include "online/CloudSave_ServerCoroutine_Login.h"
#include "online/CloudSave_StoreLogin.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/IoTestSupport.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/io/PrefsStore.h"
#include "platform/render/TextMesh.h"
#include "ui/MUI_InputText.h"

namespace {

using Session = CloudSave_UserSession;
using Store = CloudSave_StoreLogin;
using Mode = CloudSave_Screen_Login::Mode;

// Builds a manual and an automatic login screen by hand and gives both to the controller, which
// decides which of them is current. The tests type into the manual screen's fields, press its
// buttons and then run frames, because requests to the local service are answered over several
// frames. What a test checks is the message shown, the controller's current screen, the session
// and the stored login.
class CloudSave_LoginScreenTest : public CloudScreensFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since the controller used below is not created here.
        CloudScreensFixture::SetUp();
        login = MakeScreen("Login", true);
        autoLogin = MakeScreen("AutoLogin", false);
        controller->loginScreen = login;
        controller->autoLoginScreen = autoLogin;
    }

    // A screen as the cloud scene holds it; the manual one has the login button's caption.
    static CloudSave_Screen_Login* MakeScreen(const std::string& name, bool manual) {
        GameObject* go = GameObject::Create(name);
        // The object is made inactive before the component is added, so a screen starts hidden and
        // it is left to the controller to show it.
        go->SetActive(false);
        auto* screen = go->AddComponent<CloudSave_Screen_Login>();
        auto* info = GameObject::Create(name + "Info")->AddComponent<CloudSave_InfoMessage>();
        info->text = GameObject::Create(name + "InfoText")->AddComponent<TextMesh>();
        screen->infoMessage = info;
        // The automatic screen gets no caption and no input fields, so only the manual one can be
        // typed into.
        if (manual) {
            screen->loginButtonText = GameObject::Create(name + "Caption")->AddComponent<TextMesh>();
            screen->emailField = Field(name + "Email", false);
            screen->passwordField = Field(name + "Password", true);
            screen->repeatPasswordField = Field(name + "Repeat", true);
        }
        return screen;
    }
    std::string InfoText(CloudSave_Screen_Login* screen) const { return screen->infoMessage->GetText(); }

    // Neither pointer owns its screen: the component belongs to its game object, and SetUp makes a
    // new pair for each test.
    CloudSave_Screen_Login* login = nullptr;
    CloudSave_Screen_Login* autoLogin = nullptr;
};

TEST_F(CloudSave_LoginScreenTest, TypedTextIsCheckedBeforeAnythingIsSent) {
    // Each row has one fault, so the message names the rule that caught it. "abc" is repeated
    // correctly and is only one character short of the four required, while "Tide-42" is long
    // enough and fails only because its repeat ends in 3. The Login rows leave the repeat empty.
    struct Case {
        const char* name;
        Mode mode;
        const char* mail;
        const char* password;
        const char* repeat;
        const char* shown;
    } cases[] = {
        {"not an e-mail", Mode::Login, "sam.harbour.org", "Tide-42", "", "Enter a valid e-mail address."},
        {"two at signs", Mode::Login, "sam@@harbour.org", "Tide-42", "", "Enter a valid e-mail address."},
        {"three letters", Mode::Register, "sam@harbour.org", "abc", "abc", "The password needs at least 4 characters."},
        {"repeat differs", Mode::Register, "sam@harbour.org", "Tide-42", "Tide-43", "The two passwords differ."},
    };
    controller->ShowScreen(login);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode is set directly, since the same button serves both modes and the mode selects
        // the checks to run.
        login->mode = c.mode;
        login->emailField->SetText(c.mail);
        login->passwordField->SetText(c.password);
        login->repeatPasswordField->SetText(c.repeat);
        login->OnClickLogin();
        EXPECT_EQ(InfoText(login), c.shown);
        EXPECT_TRUE(login->infoMessage->IsWarning());
        EXPECT_EQ(login->passwordField->GetText(), c.password) << "the typed text stays";
        EXPECT_EQ(controller->currentScreen.get(), login);
    }
    // A frame is run before counting, so that a request which a click had only queued would get
    // its chance to start. The count covers all the rows together.
    Engine::Get().RunFrame(0.02f);
    EXPECT_EQ(service->RequestCount(), 0);
}

TEST_F(CloudSave_LoginScreenTest, ALoginStoresTheLoginItUsed) {
    ASSERT_TRUE(Register("sam@harbour.org", "Tide-42"));
    // Registering leaves a session behind. Without clearing it the wait below could end at once,
    // before the screen had logged in.
    Session::clearUserAndSession();
    controller->ShowScreen(login);
    login->OnClickSwitchLogin();
    login->emailField->SetText("sam@harbour.org");
    login->passwordField->SetText("Tide-42");
    login->OnClickLogin();
    ASSERT_TRUE(RunFramesUntil([] { return Session::IsLoggedIn(); }));
    // The account registered above is the first of this service, so its id is 1.
    EXPECT_EQ(Session::logged_account_id, 1);
    EXPECT_EQ(Store::GetString(Store::emailKey), "sam@harbour.org");
    EXPECT_EQ(Store::GetString(Store::passwordKey), "Tide-42");
    // The password is kept by the login store and must not also appear in the preferences under
    // the same key.
    EXPECT_FALSE(Prefs::HasKey(Store::passwordKey));
}

TEST_F(CloudSave_LoginScreenTest, AFailedAutomaticLoginShowsTheManualScreenWithItsText) {
    Store::SetString(Store::emailKey, "sam@harbour.org");
    Store::SetString(Store::passwordKey, "Tide-42");
    // The failure is set before the screen is shown, because showing it starts the automatic login
    // with the stored mail and password.
    service->SetMode(CloudService::Mode::ErrorReply);
    controller->ShowLoginScreen(true, false);
    EXPECT_EQ(controller->currentScreen.get(), autoLogin);
    // The automatic screen is current at first; the manual one takes over only once the error
    // reply has arrived, so frames must run in between.
    ASSERT_TRUE(RunFramesUntil([&] { return controller->currentScreen.get() == login; }));
    EXPECT_EQ(InfoText(login), "tCloudErrorServiceBusy test");
    EXPECT_TRUE(login->infoMessage->IsWarning());
    // Nothing was typed in this test, so the address can only come from the login store.
    EXPECT_EQ(login->emailField->GetText(), "sam@harbour.org") << "the manual screen offers the stored e-mail";
    EXPECT_FALSE(Session::IsLoggedIn());
}

}  // namespace
