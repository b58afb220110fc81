// The account settings' screens against the local online service: what was typed is
// checked before anything is sent, a changed password becomes the stored one, the
// newsletter consent follows the box even when the service cannot be told, the reset
// screen goes back where it came from, a deleted account forgets the login, and a
// redeemed code names its item.
#include <gtest/gtest.h>

#include <string>

#include "CloudScreensFixture.h"
#include "online/CloudSave_Checkbox.h"
#include "online/CloudSave_Controller.h"
#include "online/CloudSave_Game.h"
#include "online/CloudSave_InfoMessage.h"
#include "online/CloudSave_Screen_ChangePassword.h"
#include "online/CloudSave_Screen_DeleteAccount.h"
#include "online/CloudSave_Screen_Login.h"
#include "online/CloudSave_Screen_Message.h"
#include "online/CloudSave_Screen_RedeemCode.h"
#include "online/CloudSave_Screen_ResetPassword.h"
#include "online/CloudSave_Screen_Settings.h"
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

// Wires one hidden instance of each account screen to the inherited controller. The tests then act
// as the player: they set a field's text, call the screen's OnClick handler and run frames until
// the request has ended. Results are read in three places that must agree: the screen's message,
// the static Session and Store, and the local service.
class CloudSave_AccountScreensTest : public CloudScreensFixture {
protected:
    // The base set-up runs first, because the screens below are assigned to the controller that
    // this class inherits.
    void SetUp() override {
        CloudScreensFixture::SetUp();
        auto* login = Screen<CloudSave_Screen_Login>("Login");
        login->loginButtonText = GameObject::Create("LoginCaption")->AddComponent<TextMesh>();  // the manual one
        controller->loginScreen = login;
        // The chained assignment gives the controller and the fixture the same screen, so a test
        // can compare currentScreen with its own pointer.
        controller->settingsScreen = settings = Screen<CloudSave_Screen_Settings>("Settings");
        settings->newsletterToggle = GameObject::Create("Newsletter")->AddComponent<CloudSave_Checkbox>();
        controller->changePasswordScreen = change = Screen<CloudSave_Screen_ChangePassword>("Change");
        change->oldPasswordField = Field("Old", true);
        change->newPasswordField = Field("New", true);
        change->repeatNewPasswordField = Field("Repeat", true);
        controller->resetPasswordScreen = reset = Screen<CloudSave_Screen_ResetPassword>("Reset");
        reset->emailField = Field("ResetEmail", false);
        controller->deleteAccountScreen = remove = Screen<CloudSave_Screen_DeleteAccount>("Delete");
        remove->passwordField = Field("DeletePassword", true);
        controller->redeemCodeScreen = redeem = Screen<CloudSave_Screen_RedeemCode>("Redeem");
        redeem->codeField = Field("Code", false);
        redeem->messageWnd = GameObject::Create("RedeemResult");
        // Starts hidden, so that the window becoming active can serve as the sign of a granted
        // code.
        redeem->messageWnd->SetActive(false);
        redeem->messageText = GameObject::Create("RedeemText")->AddComponent<TextMesh>();
        auto* message = Screen<CloudSave_Screen_Message>("Message");
        message->messageText = GameObject::Create("MessageText")->AddComponent<TextMesh>();
        controller->messageScreen = message;
    }
    // Makes a screen of type T with an info message of its own, which Info() reads later. The
    // message and its text sit on separate objects, not on the hidden screen's object.
    template <class T>
    static T* Screen(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        // Switched off before the component is added, so the screen wakes only when the controller
        // shows it; by then SetUp has filled its fields.
        go->SetActive(false);
        auto* screen = go->AddComponent<T>();
        auto* info = GameObject::Create(name + "Info")->AddComponent<CloudSave_InfoMessage>();
        info->text = GameObject::Create(name + "InfoText")->AddComponent<TextMesh>();
        screen->infoMessage = info;
        return screen;
    }
    // Registers and logs in (the session holds the account), with the login stored.
    void LogIn(const std::string& mail, const std::string& password) {
        // A failed ASSERT returns from this helper only; the calling test carries on with nobody
        // logged in.
        ASSERT_TRUE(Register(mail, password));
        // Session and Store are filled by hand, since the login screen, which is not under test
        // here, takes no part.
        Session::logged_email = mail;
        Session::logged_password = password;
        Store::SetString(Store::emailKey, mail);
        Store::SetString(Store::passwordKey, password);
        Store::Save();
    }
    // Puts the given credentials to the service instead of looking at Session or Store, so it
    // shows which password the account really accepts.
    bool CanLogIn(const std::string& mail, const std::string& password) { return LoginRequest(false, mail, password); }
    static std::string Info(CloudSave_Screen* screen) { return screen->infoMessage->GetText(); }
    // Returns the first field with this key. The marker "(absent)" keeps a field that was never
    // sent apart from one sent empty.
    static std::string Sent(const CloudService::Fields& fields, const std::string& key) {
        for (const auto& [k, v] : fields)
            if (k == key) return v;
        return "(absent)";
    }

    // Plain pointers to components that live on their game objects; the fixture does not delete
    // them. GoogleTest builds a new fixture for each test, and SetUp fills them again.
    CloudSave_Screen_Settings* settings = nullptr;
    CloudSave_Screen_ChangePassword* change = nullptr;
    CloudSave_Screen_ResetPassword* reset = nullptr;
    CloudSave_Screen_DeleteAccount* remove = nullptr;
    CloudSave_Screen_RedeemCode* redeem = nullptr;
};

TEST_F(CloudSave_AccountScreensTest, APasswordChangeIsCheckedThenBecomesTheStoredOne) {
    LogIn("sam@harbour.org", "Tide-42");
    // Read after LogIn, so that requests made while registering do not count.
    const int before = service->RequestCount();
    // Each row breaks one rule and keeps the others, so the message shows which check fired.
    // "abc", for example, is repeated correctly and comes with the right old password, but has 3
    // characters where 4 are needed.
    struct Case {
        const char* name;
        const char* old;
        const char* next;
        const char* repeat;
        const char* shown;
    } cases[] = {
        {"old empty", "", "Storm-7", "Storm-7", "Enter the current password."},
        {"three letters", "Tide-42", "abc", "abc", "The password needs at least 4 characters."},
        {"repeat differs", "Tide-42", "Storm-7", "Storm-8", "The two passwords differ."},
    };
    controller->ShowScreen(change);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        change->oldPasswordField->SetText(c.old);
        change->newPasswordField->SetText(c.next);
        change->repeatNewPasswordField->SetText(c.repeat);
        change->OnClickChangePassword();
        EXPECT_EQ(Info(change), c.shown);
        EXPECT_TRUE(change->infoMessage->IsWarning());
    }
    // One frame lets a wrongly started request go out; without it the count could match merely
    // because nothing had run yet.
    Engine::Get().RunFrame(0.02f);
    EXPECT_EQ(service->RequestCount(), before) << "nothing was sent";

    // The last row left "Tide-42" and "Storm-7" in the other two fields, so correcting the repeat
    // alone makes the form valid.
    change->repeatNewPasswordField->SetText("Storm-7");
    change->OnClickChangePassword();
    ASSERT_TRUE(RunFramesUntil([&] { return change->passwordChanged; }));
    EXPECT_EQ(Info(change), "The password was changed.");
    EXPECT_EQ(Session::logged_password, "Storm-7");
    EXPECT_EQ(Store::GetString(Store::passwordKey), "Storm-7");
    const int afterChange = service->RequestCount();
    change->OnClickChangePassword();
    Engine::Get().RunFrame(0.02f);
    EXPECT_EQ(service->RequestCount(), afterChange) << "a second click after the success sends nothing";
    // Asked after the count has been compared, so these logins cannot disturb it. Both directions
    // matter: the new password works and the old one has stopped working.
    EXPECT_TRUE(CanLogIn("sam@harbour.org", "Storm-7"));
    EXPECT_FALSE(CanLogIn("sam@harbour.org", "Tide-42"));
}

TEST_F(CloudSave_AccountScreensTest, TheNewsletterConsentFollowsTheBoxEvenWhenTheServiceFails) {
    LogIn("sam@harbour.org", "Tide-42");
    controller->ShowScreen(settings);
    EXPECT_FALSE(settings->newsletterToggle->isChecked());
    int before = service->RequestCount();
    // No frame runs between this call and the next check, so the session value has to change
    // before the service answers.
    settings->OnSwitchNewsletter(true);
    EXPECT_TRUE(Session::newsletter_agree) << "at once";
    settings->OnSwitchNewsletter(false);  // while the first is under way: the box goes back
    EXPECT_TRUE(settings->newsletterToggle->isChecked());
    // Waits for the first switch to arrive. Its fields carry "1", which shows that the refused
    // second switch did not replace it.
    ASSERT_TRUE(RunFramesUntil([&] { return service->RequestCount() > before; }));
    EXPECT_EQ(Sent(service->LastFields(), "Action"), "SetNewsletter");
    EXPECT_EQ(Sent(service->LastFields(), "Newsletter"), "1");

    service->SetMode(CloudService::Mode::HttpError);
    // The earlier request must have ended first, or the next switch would be refused like the one
    // made while a request was under way.
    ASSERT_TRUE(RunFramesUntil([&] { return !settings->IsRequestRunning(); }));
    before = service->RequestCount();
    settings->OnSwitchNewsletter(false);
    ASSERT_TRUE(RunFramesUntil([&] { return !settings->IsRequestRunning(); }));
    EXPECT_FALSE(Session::newsletter_agree) << "a failed request does not set it back";
}

TEST_F(CloudSave_AccountScreensTest, TheResetScreenChecksTheAddressAndGoesBackWhereItCameFrom) {
    // Only the address is stored, without a login; the reset screen fills its field from it.
    Store::SetString(Store::emailKey, "sam@harbour.org");
    controller->On_LoginScreen_ResetPassword();
    EXPECT_EQ(reset->emailField->GetText(), "sam@harbour.org");
    reset->emailField->SetText("sam.harbour.org");
    reset->OnClickResetPassword();
    EXPECT_EQ(Info(reset), "Enter a valid e-mail address.");
    reset->emailField->SetText("sam@harbour.org");
    reset->OnClickResetPassword();
    ASSERT_TRUE(RunFramesUntil([&] { return reset->passwordSend; }));
    EXPECT_EQ(Info(reset), "A new password was mailed to this address.");
    EXPECT_FALSE(reset->infoMessage->IsWarning());
    reset->OnClickBack();
    EXPECT_EQ(controller->currentScreen.get(), controller->loginScreen.get());

    // Same screen, other entrance: Back now has to lead to the settings, so the way back depends
    // on which controller method opened the screen.
    controller->On_SettingsScreen_ResetPassword();
    EXPECT_FALSE(reset->passwordSend) << "a new activation may send again";
    reset->OnClickBack();
    EXPECT_EQ(controller->currentScreen.get(), settings);
}

TEST_F(CloudSave_AccountScreensTest, ADeletedAccountForgetsTheLogin) {
    LogIn("sam@harbour.org", "Tide-42");
    controller->ShowScreen(remove);
    const int before = service->RequestCount();
    // The password field has not been touched yet, so this click is the empty case and must stay
    // local.
    remove->OnClickDelete();
    EXPECT_EQ(Info(remove), "Enter the password.");
    Engine::Get().RunFrame(0.02f);
    EXPECT_EQ(service->RequestCount(), before);

    remove->passwordField->SetText("Wrong-1");
    remove->OnClickDelete();
    // Both conditions are needed: the count shows that the request arrived, and the end of the
    // request shows that its answer has been handled.
    ASSERT_TRUE(RunFramesUntil([&] { return service->RequestCount() > before && !remove->IsRequestRunning(); }));
    EXPECT_EQ(controller->currentScreen.get(), remove) << "a wrong password deletes nothing";

    ASSERT_TRUE(RunFramesUntil([&] { return !remove->IsRequestRunning(); }));
    remove->passwordField->SetText("Tide-42");
    remove->OnClickDelete();
    ASSERT_TRUE(RunFramesUntil([&] { return controller->currentScreen.get() == controller->messageScreen.get(); }));
    EXPECT_EQ(controller->messageScreen->messageText->text(), "The account was deleted.");
    EXPECT_FALSE(Session::IsLoggedIn());
    EXPECT_FALSE(Store::HasKey(Store::emailKey));
    EXPECT_FALSE(Store::HasKey(Store::passwordKey));
    // The right password is refused too, so the account is gone at the service and not merely
    // forgotten locally.
    EXPECT_FALSE(CanLogIn("sam@harbour.org", "Tide-42"));
}

TEST_F(CloudSave_AccountScreensTest, ARedeemedCodeNamesItsItemOnce) {
    LogIn("sam@harbour.org", "Tide-42");
    service->AddRedeemCode("HARBOUR-7", "gold_1");
    controller->ShowScreen(redeem);
    const int before = service->RequestCount();
    // Blanks alone count as no code, so the text is trimmed before the check for emptiness.
    redeem->codeField->SetText("   ");
    redeem->OnClickRedeemCode();
    EXPECT_EQ(Info(redeem), "Enter a code.");
    redeem->codeField->SetText(" HARBOUR-7 ");
    redeem->OnClickRedeemCode();
    EXPECT_EQ(Info(redeem), "Start a campaign first: the code's item goes to your save.");
    Engine::Get().RunFrame(0.02f);
    EXPECT_EQ(service->RequestCount(), before);

    // With a stored save the same click goes through; the field still holds " HARBOUR-7 " with its
    // blanks from the refused attempt.
    Prefs::SetString("SaveGame", "campaign");
    redeem->OnClickRedeemCode();
    ASSERT_TRUE(RunFramesUntil([&] { return redeem->messageWnd->activeSelf(); }));
    EXPECT_EQ(Sent(service->LastFields(), "Code"), "HARBOUR-7") << "sent trimmed";
    // rfind with position 0 matches only at the start, so this is a prefix test; the item's name
    // after it is left open.
    EXPECT_EQ(redeem->messageText->text().rfind("You received: ", 0), 0u);
    EXPECT_EQ(redeem->codeField->GetText(), "");

    // Hidden again by hand, so that a second grant would show as the window reopening.
    redeem->messageWnd->SetActive(false);
    redeem->codeField->SetText("HARBOUR-7");
    redeem->OnClickRedeemCode();
    ASSERT_TRUE(RunFramesUntil([&] { return !redeem->IsRequestRunning(); }));
    EXPECT_FALSE(Info(redeem).empty());
    EXPECT_FALSE(redeem->messageWnd->activeSelf()) << "a used code grants nothing";
}

}  // namespace
