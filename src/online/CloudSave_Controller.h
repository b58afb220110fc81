#pragma once
// The cloud controller: one object "CloudSave_Controller" that survives scene loads. At
// the first start of the run it decides which cloud screen, if any, is shown; it logs in
// in the background with the stored login, compares the cloud save that the login brings
// with the local one (imports a better one, uploads over a worse one, asks on a conflict),
// uploads the local save after changes, switches between the cloud scene's screens, shows
// short texts on the status line of each scene, and gives up on a background login after
// 10 s and on an upload after 15 s. The cloud scene's copy hands its screens over to it.
#include <functional>
#include <string>

#include "online/CloudSave_CoroutineCallback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/text/DateTime.h"

class CloudSave_Screen;
class CloudSave_Screen_CloudInfo;
class CloudSave_Screen_Login;
class CloudSave_Screen_Menu;
class CloudSave_Screen_ChangePassword;
class CloudSave_Screen_DeleteAccount;
class CloudSave_Screen_Message;
class CloudSave_Screen_RedeemCode;
class CloudSave_Screen_ResetPassword;
class CloudSave_Screen_Settings;
class CloudSave_Screen_TermsOfUse;
class CloudSave_ServerCoroutine_Login;
class CloudSave_ServerCoroutine_StoreGameSave;
class GameObject;
template <class T> class TypeBuilder;

class CloudSave_Controller : public Component, public CloudSave_CoroutineCallback {
public:
    // The controller, created on first use (without screens).
    static CloudSave_Controller* Instance();
    // Whether the controller exists (without creating it).
    static bool Exists() { return static_cast<bool>(instance); }
    // True while a background login with stored credentials is running.
    static bool IsLoggingIn();
    // When the controller exists, forgets the time of the last upload so that the minimum
    // delay between uploads does not hold back the next one.
    static void ResetLastSendTime();
    // Uploads the changed local record when an account is logged in, the cloud screens are
    // not loaded, the record is better than the last cloud save known, no damaged or
    // unreadable cloud save waits for the player, and the minimum delay since the last
    // upload has passed.
    static void TrySendChangedLocalSave();
    // Uploads the local record (one space when empty) when an account is logged in.
    static void TrySendDeletedSave();
    // Repeats the first tests of the start decision: true when the start would show a
    // cloud screen (no stored login, and a later day or a stored e-mail).
    static bool WillOpenCloudStorageScene();
    // Notes now as the start of the last upload.
    void SetLastStoreTime();

    // Which cloud screen the run starts with (or none, back to the main menu).
    void StartFirstScreen();
    // Starts the background login with the stored login, comparing the local save; false
    // when there is no stored e-mail and password.
    bool StartBackgroundLogin();

    void ShowScreen(CloudSave_Screen* screen);
    void ShowLoginScreen(bool autoLogin, bool manualFirstLogin);
    void OnSelectScreen_ShowLogin(bool showRegister);
    void ShowMessageScreen(const std::string& text, bool okCancel, bool warning, CloudSave_Screen* backToScreen,
                           std::function<void(bool)> callback);
    void ShowTermsOfUseScreen(const std::string& email, const std::string& password, bool newsletter);

    // A cloud save arrived: remembered in the session, and with compareAndImport compared
    // with the local save (imported when better, the local one uploaded when worse, the
    // player asked on a conflict); the account menu compares by itself.
    void OnReceivedCloudSave(CloudSave_Screen* onScreen, const std::string& cloudSave, bool compareAndImport);
    // An upload succeeded: the uploaded save is the cloud save now.
    void OnSendSaveToCloud(CloudSave_Screen* onScreen, const std::string& localSave);
    // The cloud save came with a digest that does not match it: both saves stay, no
    // background upload replaces it, and the player is told and asked.
    void OnCloudSaveDamaged();
    // The game cannot read the cloud save (newer, damaged or cut short), so it was not
    // imported: the local save stays, no background upload replaces the cloud copy, and
    // the player is told (in the main menu's box, or on the screen it arrived on).
    void OnCloudSaveUnreadable(CloudSave_Screen* onScreen);
    // The player settled it (imported or uploaded by hand).
    void OnCloudSaveSettled() {
        cloudSaveDigestMismatch = false;
        cloudSaveUnreadable = false;
    }
    // Asks the game to show its box with the notice that waits (its answer is not used).
    void ShowConflictMessage();
    static void ResetForTests();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void OnStartCoroutine(CloudSave_ServerCoroutine*) override {}
    void OnEndCoroutine(CloudSave_ServerCoroutine* coroutine) override;
    // The status line: the text translated (an error reply as its key and extra text),
    // with the error prefix before a text that holds "Error".
    void InfoMessage(const std::string& strMsg, bool warning) override;
    void InfoMessage(const std::string& strMsg1, const std::string& strMsg2, bool warning) override;

    // The screens' handlers.
    void On_CloudInfo_Yes();
    void On_CloudInfo_No() { On_CloudInfo_Back(); }
    void On_CloudInfo_Back();
    void On_CloudInfo_CloseToLogin();
    void On_LoginScreen_Back();
    void On_LoginScreen_ShowInfo();
    void On_LoginScreen_FailedAutoLogin();
    void On_LoginScreen_LoggedIn();
    void On_LoginScreen_ResetPassword();
    void On_SettingsScreen_ResetPassword();
    void On_MenuScreen_Back();
    void On_MenuScreen_Settings();
    void On_MenuScreen_SetPassword();
    void On_MenuScreen_Logout();
    void On_MessageScreen_Closed(CloudSave_Screen* backToScreen, const std::function<void(bool)>& callback,
                                 bool result);
    void On_DeleteAccountScreen_Deleted();
    void On_TermsOfUseScreen_No();
    void On_TermsOfUseScreen_Completed();

    static inline Ref<CloudSave_Controller> instance;
    // True at the start of the process, until the first start decision.
    static inline bool firstRun = true;

    // The screens of the cloud scene (set on its controller, handed to the singleton).
    Ref<CloudSave_Screen_CloudInfo> cloudInfoScreen;
    Ref<CloudSave_Screen_CloudInfo> cloudInfoScreenLogin;
    Ref<CloudSave_Screen_Login> loginScreen;
    Ref<CloudSave_Screen_Login> autoLoginScreen;
    Ref<CloudSave_Screen_Menu> menuScreen;
    Ref<CloudSave_Screen_ChangePassword> changePasswordScreen;
    Ref<CloudSave_Screen_ResetPassword> resetPasswordScreen;
    Ref<CloudSave_Screen_Message> messageScreen;
    Ref<CloudSave_Screen_Settings> settingsScreen;
    Ref<CloudSave_Screen_DeleteAccount> deleteAccountScreen;
    Ref<CloudSave_Screen_RedeemCode> redeemCodeScreen;
    Ref<CloudSave_Screen_TermsOfUse> termsOfUseScreen;

    // A background login is running.
    bool backgroundLoginRunning = false;
    Ref<CloudSave_ServerCoroutine_Login> backgroundLoginCoroutine;
    float backgroundLoginStartTime = 0.0f;
    Ref<CloudSave_ServerCoroutine_StoreGameSave> backgroundStoreCoroutine;
    float backgroundStoreStartTime = 0.0f;
    // The cloud save came with a digest that does not match it: neither save is replaced
    // without the player (no background upload) until it is settled.
    bool cloudSaveDigestMismatch = false;
    // The cloud save cannot be read by the game: it was not imported, and no background
    // upload replaces it until the player settles it.
    bool cloudSaveUnreadable = false;
    // This is a second controller that is being destroyed.
    bool destroyingUnwantedThis = false;
    bool startFirtScreen = false;
    bool manualFirstLoginScreen = false;
    bool showConflictMessageAfterLoadLevel = false;
    // The background login found a conflict (or a damaged or unreadable cloud copy) in a
    // scene without the conflict box; the next scene with one asks.
    bool conflictNotShown = false;
    bool lastConflictBoxShown = false;
    // What the box tells when it is shown: that the saves conflict, or that the cloud
    // save cannot be read.
    enum class BoxNotice { conflict, unreadable };
    BoxNotice boxNotice = BoxNotice::conflict;
    Ref<CloudSave_Screen> currentScreen;
    Ref<GameObject> statusLineObject;
    // Start of the last upload (local clock), valid when lastStoreTimeValid.
    DateTime lastStoreTime;
    bool lastStoreTimeValid = false;
    // What the status line shows (also when the scene has no status line).
    std::string statusLineText;

    static void Describe(TypeBuilder<CloudSave_Controller>& type);

private:
    void OnSceneLoaded();
    void StartUpload(const std::string& save);
    void EndBackgroundLogin();
    void EndBackgroundStore();
    void BackToMainMenu();
    void ShowStatusLine(const std::string& text);
    // Tells the player of a conflict or of an unreadable cloud save: at once, or in the
    // main menu that the first manual login of the run goes back to, or in the first
    // scene with the box when the background login found it elsewhere.
    void AskPlayer(CloudSave_Screen* onScreen, BoxNotice notice);
    // The first start of the run, before any screen: false when it went back to the
    // main menu (the decision ends there).
    bool FirstRunSteps(bool storedCredentials);
};
