/*
 * Runs the cloud save flow from a single controller: a further copy that the cloud scene brings
 * hands its screens over in Awake and is destroyed. With screens present, StartFirstScreen decides
 * which one opens. Login and upload can also run in the background; they report to OnEndCoroutine,
 * and Update drops them when they take too long. OnReceivedCloudSave compares a cloud save with
 * the local one and then imports it, uploads the local save or asks the player. The damaged and
 * unreadable flags hold back TrySendChangedLocalSave, so it does not overwrite a cloud save that
 * could not be used.
 */
#include "online/CloudSave_Controller.h"

#include <string>
#include <tuple>

#include "online/CloudSave_Config.h"
#include "online/CloudSave_GameInterface.h"
#include "online/CloudSave_InfoMessage.h"
#include "online/CloudSave_Screen_ChangePassword.h"
#include "online/CloudSave_Screen_CloudInfo.h"
#include "online/CloudSave_Screen_DeleteAccount.h"
#include "online/CloudSave_Screen_Login.h"
#include "online/CloudSave_Screen_Menu.h"
#include "online/CloudSave_Screen_Message.h"
#include "online/CloudSave_Screen_RedeemCode.h"
#include "online/CloudSave_Screen_ResetPassword.h"
#include "online/CloudSave_Screen_Settings.h"
#include "online/CloudSave_Screen_TermsOfUse.h"
#include "online/CloudSave_ServerCoroutine_Login.h"
#include "online/CloudSave_ServerCoroutine_StoreGameSave.h"
#include "online/CloudSave_StoreLogin.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "state/Player.h"

namespace {

// The twelve screens of the cloud scene, in the order of the controller's fields: one table
// for the fields the scene sets, the hand-over of the scene's copy to the singleton and the
// switching off at the first-screen decision.
template <class Screen> struct ScreenField {
    const char* name;
    Ref<Screen> CloudSave_Controller::*member;
};
// Lets each row of the table deduce its screen type from the member pointer alone.
template <class Screen> ScreenField(const char*, Ref<Screen> CloudSave_Controller::*) -> ScreenField<Screen>;

// A new screen needs a row here; without it the scene cannot set the field, Awake does not hand it
// over and StartFirstScreen does not switch it off.
constexpr std::tuple screenFields{
    ScreenField{"cloudInfoScreen", &CloudSave_Controller::cloudInfoScreen},
    ScreenField{"cloudInfoScreenLogin", &CloudSave_Controller::cloudInfoScreenLogin},
    ScreenField{"loginScreen", &CloudSave_Controller::loginScreen},
    ScreenField{"autoLoginScreen", &CloudSave_Controller::autoLoginScreen},
    ScreenField{"menuScreen", &CloudSave_Controller::menuScreen},
    ScreenField{"changePasswordScreen", &CloudSave_Controller::changePasswordScreen},
    ScreenField{"resetPasswordScreen", &CloudSave_Controller::resetPasswordScreen},
    ScreenField{"messageScreen", &CloudSave_Controller::messageScreen},
    ScreenField{"settingsScreen", &CloudSave_Controller::settingsScreen},
    ScreenField{"deleteAccountScreen", &CloudSave_Controller::deleteAccountScreen},
    ScreenField{"redeemCodeScreen", &CloudSave_Controller::redeemCodeScreen},
    ScreenField{"termsOfUseScreen", &CloudSave_Controller::termsOfUseScreen},
};

// The rows have different types, so the callable must be generic; it is called once for each row,
// in table order.
template <class F> void ForEachScreenField(F&& f) {
    std::apply([&](const auto&... field) { (f(field), ...); }, screenFields);
}

}  // namespace

void CloudSave_Controller::Describe(TypeBuilder<CloudSave_Controller>& type) {
    ForEachScreenField([&](const auto& field) { type.Field(field.name, field.member); });
}
REGISTER_COMPONENT(CloudSave_Controller, Component)

namespace {

using Session = CloudSave_UserSession;
using Store = CloudSave_StoreLogin;
using Result = CloudSave_GameInterface::CompareSaveResult;

constexpr const char* openSettingsOnStartKey = "OpenSettingsOnStart";
constexpr const char* damagedStatus = "tCloudErrorCloudSaveDamaged";
// On_CloudInfo_Back counts the refusals. After the second one StartFirstScreen goes to the main
// menu instead of offering the cloud again to a player with no stored e-mail.
constexpr int declinedOffersToStop = 2;
constexpr double secondsPerDay = 24.0 * 60 * 60;

// What the box and the status line say of each notice.
struct NoticeTexts {
    const char* box;
    const char* statusLine;
};
constexpr NoticeTexts conflictTexts{"tCloudSavesConflictMainMenu", "tCloudSavesConflict"};
constexpr NoticeTexts unreadableTexts{"tCloudSaveUnreadableMainMenu", "tCloudErrorCloudSaveUnreadable"};

const NoticeTexts& TextsOf(CloudSave_Controller::BoxNotice notice) {
    return notice == CloudSave_Controller::BoxNotice::unreadable ? unreadableTexts : conflictTexts;
}

// Null while no game adapter exists, so callers test it before use.
CloudSave_GameInterface* Adapter() { return CloudSave_GameInterface::instance.get(); }

std::string ExportLocalSave() {
    CloudSave_GameInterface* adapter = Adapter();
    std::string save = adapter ? adapter->ExportGameSave() : Player::ExportCloudSave();
    // An empty export is logged but still returned; callers that cannot use an empty text have to
    // deal with it, as TrySendDeletedSave does.
    if (save.empty()) Log::Error("CloudSave ExportGameSave cannot be empty");
    return save;
}

Result Compare(const std::string& a, const std::string& b) {
    if (!Adapter()) {
        Log::Error("CloudSave: no game adapter to compare the saves");
        // Conflict is the answer that neither imports nor uploads, so without an adapter both
        // saves stay as they are.
        return Result::Conflict;
    }
    return Adapter()->CompareSave(a, b);
}

// Both parts are needed: after a logout the e-mail remains but the password is gone, which counts
// as no credentials.
bool HasStoredCredentials() {
    return !Store::GetString(Store::emailKey).empty() && !Store::GetString(Store::passwordKey).empty();
}

// A first start stored earlier than today (a whole day ago, or another day of the month).
bool IsLaterDay(const std::string& firstTime) {
    DateTime first;
    if (!DateTime::TryParse(firstTime, first)) return false;
    const DateTime now = DateTime::Now();
    // Either test alone would miss cases. From 23:50 to 00:10 is only 1200 seconds, but the day
    // number differs; the same day number a month later is caught by the 86400 seconds.
    return DateTime::TotalSecondsBetween(first, now) >= secondsPerDay || first.day() != now.day();
}

// Reads the first start, storing now when there is none; true for a later day.
bool FirstStartWasEarlier() {
    const std::string stored = Store::GetString(Store::firstTimeKey);
    if (stored.empty()) {
        Store::SetString(Store::firstTimeKey, DateTime::Now().toSortableString());
        Store::Save();
        return false;
    }
    return IsLaterDay(stored);
}

std::string WithErrorPrefix(const std::string& message) {
    std::string shown = CloudSave_Screen::TranslateTextWithErrorParse(message);
    // The untranslated key decides: "tCloudErrorStoreTimeout" gets the prefix,
    // "tCloudSavesConflict" does not.
    if (message.find("Error") != std::string::npos)
        shown = CloudSave_Screen::TranslateTextWithErrorParse("tCloudMainMenuMessagePrefix") + " " + shown;
    return shown;
}

}  // namespace

CloudSave_Controller* CloudSave_Controller::Instance() {
    if (instance) return instance.get();
    GameObject* go = GameObject::Create("CloudSave_Controller");
    // Awake registers the new component as the instance, which is why the result of AddComponent
    // is not used. It has no screens yet, so StartFirstScreen returns at once.
    go->AddComponent<CloudSave_Controller>();
    return instance.get();
}

void CloudSave_Controller::Awake() {
    if (instance && instance.get() != this) {
        // The cloud scene's copy: its screens go to the singleton, which starts over with
        // them on its next frame.
        CloudSave_Controller* self = instance.get();
        ForEachScreenField([&](const auto& field) { self->*field.member = this->*field.member; });
        self->startFirtScreen = true;
        // Update and OnSceneLoaded test this flag, so the copy does nothing more if they still
        // reach it before it is gone.
        destroyingUnwantedThis = true;
        Object::Destroy(gameObject());
        return;
    }
    KeepFirstInstance(instance, this);
    // The listener captures nothing and looks the instance up on each call, so it does not touch a
    // controller that has been destroyed.
    Engine::Get().AddSceneLoadedListener([](Scene&) {
        if (instance) instance->OnSceneLoaded();
    });
    StartFirstScreen();
}

void CloudSave_Controller::OnDestroy() {
    // The discarded copy ends here too and must not clear the pointer to the singleton.
    if (instance.get() == this) instance = nullptr;
}

bool CloudSave_Controller::IsLoggingIn() { return instance && instance->backgroundLoginRunning; }

void CloudSave_Controller::ResetLastSendTime() {
    // Makes the stored time invalid, so the next changed save is not held back by the minimum
    // delay.
    if (instance) instance->lastStoreTimeValid = false;
}

void CloudSave_Controller::SetLastStoreTime() {
    lastStoreTime = DateTime::Now();
    lastStoreTimeValid = true;
}

// Only reads the store, unlike FirstStartWasEarlier, so asking does not record a first start. With
// stored credentials the answer is no, because the first run then logs in from the background and
// returns to the main menu.
bool CloudSave_Controller::WillOpenCloudStorageScene() {
    if (HasStoredCredentials()) return false;
    const std::string first = Store::GetString(Store::firstTimeKey);
    return (!first.empty() && IsLaterDay(first)) || Store::HasKey(Store::emailKey);
}

void CloudSave_Controller::BackToMainMenu() {
    if (Adapter()) Adapter()->BackToMainMenuScene();
}

void CloudSave_Controller::StartFirstScreen() {
    // No login screen means the cloud scene's screens have not been handed over, and there is
    // nothing to choose from.
    if (!loginScreen) return;
    ForEachScreenField([this](const auto& field) {
        if (CloudSave_Screen* screen = (this->*field.member).get()) screen->gameObject()->SetActive(false);
    });
    currentScreen = nullptr;
    const bool stored = HasStoredCredentials();
    const bool first = firstRun;
    if (firstRun) {
        // Cleared before the steps, which may leave early; when the player later opens the cloud
        // scene by choice, they are not run again and a screen is shown.
        firstRun = false;
        if (!FirstRunSteps(stored)) return;
    }
    if (Adapter()) Adapter()->OnShowCloudScreens();
    CloudSave_Screen* pick = nullptr;
    // A live session goes straight to the menu unless each entry has to log in to the service
    // again; in that case the automatic login screen is used, as it is for stored credentials.
    if (Session::IsLoggedIn() && !Session::everyCloudEnterLoginsToServer) {
        pick = menuScreen.get();
    } else if (stored || Session::IsLoggedIn()) {
        pick = autoLoginScreen.get();
        manualFirstLoginScreen = false;
    } else {
        manualFirstLoginScreen = first;
        // The offer to join is only for the first run of a player with no stored e-mail; everyone
        // else without credentials gets the login screen.
        if (!first || Store::HasKey(Store::emailKey)) {
            pick = loginScreen.get();
        } else if (Store::GetInt(Store::infoScreenCountKey) >= declinedOffersToStop) {
            BackToMainMenu();
            return;
        } else {
            pick = cloudInfoScreen.get();
        }
    }
    ShowScreen(pick);
}

bool CloudSave_Controller::FirstRunSteps(bool storedCredentials) {
    // The day test has to come first, because it also stores the first start. Behind the e-mail
    // test it would be skipped for a player who has an e-mail, and nothing would be recorded.
    if (!FirstStartWasEarlier() && !Store::HasKey(Store::emailKey)) {
        BackToMainMenu();  // no cloud screen on the first day for a player without an e-mail
        return false;
    }
    if (storedCredentials) {
        StartBackgroundLogin();
        BackToMainMenu();
        return false;
    }
    if (Prefs::GetInt(openSettingsOnStartKey) > 0) {
        BackToMainMenu();
        return false;
    }
    return true;
}

// Returns false, with nothing started, when the credentials are incomplete. Otherwise the result
// arrives later through OnEndCoroutine, and IsLoggingIn is true until EndBackgroundLogin.
bool CloudSave_Controller::StartBackgroundLogin() {
    if (!HasStoredCredentials()) return false;
    const std::string save = ExportLocalSave();
    auto* login = static_cast<CloudSave_ServerCoroutine_Login*>(
        CloudSave_ServerCoroutine::Instantiate(CloudSave_ServerCoroutine::CoroutineType::Login, this, true));
    login->InitParams(false, Store::GetString(Store::emailKey), Store::GetString(Store::passwordKey), false, save);
    // OnEndCoroutine recognises the login by this pointer and Update measures its timeout from the
    // start time, so both are set before the routine starts.
    backgroundLoginCoroutine = login;
    backgroundLoginStartTime = Time::time();
    backgroundLoginRunning = true;
    StartCoroutine(login->Run());
    return true;
}

void CloudSave_Controller::OnSceneLoaded() {
    if (destroyingUnwantedThis || !Adapter()) return;
    // Each scene may have its own status line object, so it is fetched before the messages below
    // write to it.
    statusLineObject = Adapter()->GetCloudStatusLineObject();
    // The trouble with the cloud save outranks the login state, since a plain "logged in" line
    // would hide that the saves are not in step.
    if (cloudSaveDigestMismatch) InfoMessage(damagedStatus, true);
    else if (cloudSaveUnreadable) InfoMessage(unreadableTexts.statusLine, true);
    else if (Session::IsLoggedIn()) InfoMessage("tCloudLoggedAsInfo", Session::logged_email, false);
    else InfoMessage("tCloudNotLoggedInInfo", false);
    // A conflict found where no box could ask (a background login that ended before the
    // main menu was up) asks in the first scene that has the box.
    if (conflictNotShown && Adapter()->ShowCloudSavesConflictMessageBox(TextsOf(boxNotice).box))
        conflictNotShown = false;
    if (Adapter()->CanSendChangedLocalSaveInCurrentLevel()) TrySendChangedLocalSave();
}

void CloudSave_Controller::TrySendChangedLocalSave() {
    if (!Session::IsLoggedIn()) return;
    CloudSave_Controller* self = Instance();
    if (self->loginScreen) return;  // the cloud screens are loaded: they upload by themselves
    if (self->cloudSaveDigestMismatch || self->cloudSaveUnreadable) return;
    const std::string save = ExportLocalSave();
    // Once a cloud save is known, only a strictly better local save is sent; an equal, worse or
    // conflicting one is not. With none received yet there is nothing to compare and the save goes
    // out.
    if (Session::cloudSaveReceived && Compare(save, Session::cloudSave) != Result::Better) return;
    if (self->lastStoreTimeValid) {
        const double minutes = DateTime::TotalSecondsBetween(self->lastStoreTime, DateTime::Now()) / 60.0;
        if (minutes < Session::minimumDelayBetweenSavesInMinutes) return;
    }
    // Taken when the upload starts, not when it succeeds, so a failed upload also waits out the
    // minimum delay. With a minimum of 5 minutes, a try at 10:00 holds back others until 10:05.
    self->SetLastStoreTime();
    self->StartUpload(save);
}

// Sends at once, without the comparison and the delay of TrySendChangedLocalSave: after a deletion
// the local save would not count as better and would be held back.
void CloudSave_Controller::TrySendDeletedSave() {
    if (!Session::IsLoggedIn()) return;
    CloudSave_Controller* self = Instance();
    std::string save = ExportLocalSave();
    // A single space stands for an empty export, so that the upload carries some text.
    if (save.empty()) save = " ";
    self->StartUpload(save);
}

void CloudSave_Controller::StartUpload(const std::string& save) {
    auto* store = static_cast<CloudSave_ServerCoroutine_StoreGameSave*>(
        CloudSave_ServerCoroutine::Instantiate(CloudSave_ServerCoroutine::CoroutineType::StoreGameSave, this, true));
    store->InitParams(save);
    // Registered before the routine starts, because OnEndCoroutine only accepts the upload it
    // finds here. A newer upload takes the place of an older one, whose end is then ignored.
    backgroundStoreCoroutine = store;
    backgroundStoreStartTime = Time::time();
    Log::Info("CloudSave: uploading the save in the background");
    StartCoroutine(store->Run());
}

// Handles only the two background routines. One that Update has already timed out matches neither
// pointer, so its late result is dropped.
void CloudSave_Controller::OnEndCoroutine(CloudSave_ServerCoroutine* coroutine) {
    if (!coroutine) return;
    if (coroutine == backgroundLoginCoroutine.get()) {
        CloudSave_ServerCoroutine_Login* login = backgroundLoginCoroutine.get();
        if (login->GetResult()) {
            Session::logged_email = Store::GetString(Store::emailKey);
            Session::logged_password = Store::GetString(Store::passwordKey);
            InfoMessage("tCloudLoggedAsInfo", Session::logged_email, false);
            // A save that does not match its digest is not passed to OnReceivedCloudSave, so it is
            // neither compared nor imported.
            if (login->loadedSaveDigestMismatch) {
                OnCloudSaveDamaged();
                if (!lastConflictBoxShown) conflictNotShown = true;
            }
            else if (login->GetLoadSaveResult()) OnReceivedCloudSave(nullptr, login->GetLoadedSave(), true);
        }
        // Comes last because it destroys the login whose results are read above; it also runs
        // after a failed login.
        EndBackgroundLogin();
    } else if (coroutine == backgroundStoreCoroutine.get()) {
        CloudSave_ServerCoroutine_StoreGameSave* store = backgroundStoreCoroutine.get();
        if (store->GetResult()) {
            OnSendSaveToCloud(nullptr, store->GetSavingGame());
            InfoMessage("tCloudLoggedAsInfo", Session::logged_email, false);
        }
        EndBackgroundStore();
    }
}

void CloudSave_Controller::EndBackgroundLogin() {
    if (backgroundLoginCoroutine) backgroundLoginCoroutine->Destroy();
    backgroundLoginCoroutine = nullptr;
    backgroundLoginStartTime = 0.0f;
    backgroundLoginRunning = false;
}

void CloudSave_Controller::EndBackgroundStore() {
    if (backgroundStoreCoroutine) backgroundStoreCoroutine->Destroy();
    backgroundStoreCoroutine = nullptr;
    backgroundStoreStartTime = 0.0f;
}

void CloudSave_Controller::OnReceivedCloudSave(CloudSave_Screen* onScreen, const std::string& cloudSave,
                                               bool compareAndImport) {
    // Stored before the comparison: when the local save wins, TrySendChangedLocalSave compares
    // against this value again.
    Session::cloudSaveReceived = true;
    Session::cloudSave = cloudSave;
    // On the menu screen the save is only remembered; nothing is imported or uploaded from here.
    if (!compareAndImport || (onScreen && onScreen == menuScreen.get())) return;
    // The cloud save is the first argument, so Better means the cloud wins and is imported, while
    // Worse means the local save is the one to upload.
    switch (Compare(cloudSave, ExportLocalSave())) {
        case Result::Better:
            if (Adapter() && !Adapter()->ImportGameSave(cloudSave)) OnCloudSaveUnreadable(onScreen);
            break;
        case Result::Worse: TrySendChangedLocalSave(); break;
        case Result::Conflict: AskPlayer(onScreen, BoxNotice::conflict); break;
        case Result::Equal: break;
    }
}

void CloudSave_Controller::AskPlayer(CloudSave_Screen* onScreen, BoxNotice notice) {
    // Stored rather than passed on, because the box may be shown later, from Update or after a
    // scene load, and must still say the right thing.
    boxNotice = notice;
    if (onScreen && onScreen == loginScreen.get() && manualFirstLoginScreen && !Store::HasKey(Store::noAutoLoginKey))
        showConflictMessageAfterLoadLevel = true;  // the first manual login goes back to the main menu
    else
        ShowConflictMessage();
    // Without a screen there is nobody to ask at this moment, so OnSceneLoaded tries again.
    if (!onScreen && !lastConflictBoxShown) conflictNotShown = true;  // the background login
}

void CloudSave_Controller::OnSendSaveToCloud(CloudSave_Screen*, const std::string& localSave) {
    // The text just sent becomes the known cloud save, so the next TrySendChangedLocalSave sends
    // only what is better than it.
    Session::cloudSave = localSave;
    Session::cloudSaveReceived = true;
    OnCloudSaveSettled();
}

void CloudSave_Controller::OnCloudSaveDamaged() {
    cloudSaveDigestMismatch = true;
    Log::Warning("CloudSave: the cloud save does not match its digest; both saves are kept");
    boxNotice = BoxNotice::conflict;
    ShowConflictMessage();
    // Follows ShowConflictMessage because that may write the conflict text to the status line; the
    // damage is the more exact news and has to remain.
    InfoMessage(damagedStatus, true);
}

void CloudSave_Controller::OnCloudSaveUnreadable(CloudSave_Screen* onScreen) {
    // From here on TrySendChangedLocalSave sends nothing, which keeps the unreadable cloud save
    // from being replaced by it.
    cloudSaveUnreadable = true;
    Log::Warning("CloudSave: the cloud save cannot be read by this version; the local save is kept and is not "
                 "uploaded over it");
    AskPlayer(onScreen, BoxNotice::unreadable);
    InfoMessage(unreadableTexts.statusLine, true);
}

void CloudSave_Controller::ShowConflictMessage() {
    const NoticeTexts& texts = TextsOf(boxNotice);
    Log::Info(boxNotice == BoxNotice::unreadable
                  ? "CloudSave: the cloud save cannot be read; the player is told"
                  : "CloudSave: the cloud save and the local save conflict; the player is asked");
    // The result is kept because AskPlayer and OnEndCoroutine read it to decide whether a later
    // scene must try again.
    lastConflictBoxShown = Adapter() && Adapter()->ShowCloudSavesConflictMessageBox(texts.box);
    if (!lastConflictBoxShown) InfoMessage(texts.statusLine, true);  // the status line says it
}

void CloudSave_Controller::Update() {
    if (destroyingUnwantedThis) return;
    if (startFirtScreen) {
        // Cleared before the call, so one hand-over of screens leads to one restart.
        startFirtScreen = false;
        StartFirstScreen();
    }
    if (showConflictMessageAfterLoadLevel) {
        showConflictMessageAfterLoadLevel = false;
        ShowConflictMessage();
    }
    const float now = Time::time();
    // A login begun at second 30 is dropped on the first frame after second 40. The message
    // follows the clean-up, so the status line ends with the timeout.
    if (backgroundLoginCoroutine &&
        now > backgroundLoginStartTime + static_cast<float>(CloudSave_Config::backgroundLoginTimeout)) {
        EndBackgroundLogin();
        InfoMessage("tCloudErrorConnectionTimeout", true);
    }
    if (backgroundStoreCoroutine &&
        now > backgroundStoreStartTime + static_cast<float>(CloudSave_Config::backgroundStoreTimeout)) {
        EndBackgroundStore();
        InfoMessage("tCloudErrorStoreTimeout", true);
    }
}

void CloudSave_Controller::InfoMessage(const std::string& strMsg, bool) { ShowStatusLine(WithErrorPrefix(strMsg)); }

// Only the first part can get the error prefix; the second, such as the e-mail address, is
// translated and appended after a space.
void CloudSave_Controller::InfoMessage(const std::string& strMsg1, const std::string& strMsg2, bool) {
    ShowStatusLine(WithErrorPrefix(strMsg1) + " " + CloudSave_Screen::TranslateTextWithErrorParse(strMsg2));
}

void CloudSave_Controller::ShowStatusLine(const std::string& text) {
    // The text is kept and logged even when the scene has no status line to show it.
    statusLineText = text;
    Log::Info("CloudSave status: " + text);
    if (TextMesh* mesh = statusLineObject ? statusLineObject->GetComponent<TextMesh>() : nullptr)
        CloudSave_Screen::SetTextOf(mesh, text);
}

// ---- Screens ------------------------------------------------------------------------------

void CloudSave_Controller::ShowScreen(CloudSave_Screen* screen) {
    // The old screen is switched off before the new one comes on. A null screen is allowed and
    // leaves none active.
    if (currentScreen) currentScreen->DeactivateScreen();
    currentScreen = screen;
    if (screen) screen->ActivateScreen();
}

void CloudSave_Controller::ShowLoginScreen(bool autoLogin, bool manualFirstLogin) {
    if (autoLogin) {
        // An automatic login is not a manual first login; with the flag left set,
        // On_LoginScreen_LoggedIn could return to the main menu instead of opening the cloud menu.
        manualFirstLoginScreen = false;
        ShowScreen(autoLoginScreen.get());
        return;
    }
    manualFirstLoginScreen = manualFirstLogin;
    ShowScreen(loginScreen.get());
}

void CloudSave_Controller::OnSelectScreen_ShowLogin(bool showRegister) {
    // The screen is activated first and then switched to registering or logging in, so the choice
    // is applied to the active screen.
    ShowScreen(loginScreen.get());
    if (!loginScreen) return;
    if (showRegister) loginScreen->OnClickSwitchRegister();
    else loginScreen->OnClickSwitchLogin();
}

void CloudSave_Controller::ShowMessageScreen(const std::string& text, bool okCancel, bool warning,
                                             CloudSave_Screen* backToScreen, std::function<void(bool)> callback) {
    ShowScreen(messageScreen.get());
    // Init follows the activation, so the text and buttons are set on the screen that is already
    // showing.
    if (messageScreen) messageScreen->Init(text, okCancel, warning, backToScreen, std::move(callback));
}

void CloudSave_Controller::ShowTermsOfUseScreen(const std::string& email, const std::string& password,
                                                bool newsletter) {
    ShowScreen(termsOfUseScreen.get());
    if (termsOfUseScreen) termsOfUseScreen->Init(email, password, newsletter);
}

void CloudSave_Controller::On_CloudInfo_Yes() { ShowScreen(loginScreen.get()); }

void CloudSave_Controller::On_CloudInfo_Back() {
    // Leaving the offer counts as a refusal and is saved at once; at declinedOffersToStop the
    // first run stops offering.
    Store::SetInt(Store::infoScreenCountKey, Store::GetInt(Store::infoScreenCountKey) + 1);
    Store::Save();
    manualFirstLoginScreen = false;
    BackToMainMenu();
}

void CloudSave_Controller::On_CloudInfo_CloseToLogin() { ShowScreen(loginScreen.get()); }

void CloudSave_Controller::On_LoginScreen_Back() {
    manualFirstLoginScreen = false;
    BackToMainMenu();
}

void CloudSave_Controller::On_LoginScreen_ShowInfo() { ShowScreen(cloudInfoScreenLogin.get()); }

void CloudSave_Controller::On_LoginScreen_FailedAutoLogin() {
    std::string text;
    bool warning = false;
    if (autoLoginScreen && autoLoginScreen->infoMessage) {
        // Copied before ShowScreen deactivates the automatic login screen, so the player still
        // sees on the login screen why it failed.
        text = autoLoginScreen->infoMessage->GetText();
        warning = autoLoginScreen->infoMessage->IsWarning();
    }
    manualFirstLoginScreen = false;
    ShowScreen(loginScreen.get());
    if (loginScreen) loginScreen->SetInfoMessageText(text, warning);
}

void CloudSave_Controller::On_LoginScreen_LoggedIn() {
    // A first manual login returns to the game, but one made after a logout or an account deletion
    // opens the cloud menu.
    if (!manualFirstLoginScreen || Store::HasKey(Store::noAutoLoginKey)) {
        ShowScreen(menuScreen.get());
    } else {
        manualFirstLoginScreen = false;
        BackToMainMenu();
    }
    // Deleted only after the test above has read it, so the marker affects just this one login.
    Store::DeleteKey(Store::noAutoLoginKey);
    Store::Save();
}

void CloudSave_Controller::On_LoginScreen_ResetPassword() {
    ShowScreen(resetPasswordScreen.get());
    if (resetPasswordScreen) resetPasswordScreen->Init(false);
}

void CloudSave_Controller::On_SettingsScreen_ResetPassword() {
    ShowScreen(resetPasswordScreen.get());
    if (resetPasswordScreen) resetPasswordScreen->Init(true);
}

void CloudSave_Controller::On_MenuScreen_Back() { BackToMainMenu(); }

void CloudSave_Controller::On_MenuScreen_Settings() { ShowScreen(settingsScreen.get()); }

void CloudSave_Controller::On_MenuScreen_SetPassword() { ShowScreen(changePasswordScreen.get()); }

void CloudSave_Controller::On_MenuScreen_Logout() {
    // Marks that the player left on purpose; the next successful login reads the marker and
    // removes it.
    Store::SetInt(Store::noAutoLoginKey, 1);
    Session::clearUserAndSession();
    // The e-mail stays stored. Without the password HasStoredCredentials is false, so the next
    // start does not log in by itself.
    Store::DeleteKey(Store::passwordKey);
    Store::Save();
    manualFirstLoginScreen = false;
    ShowScreen(loginScreen.get());
}

void CloudSave_Controller::On_MessageScreen_Closed(CloudSave_Screen* backToScreen,
                                                   const std::function<void(bool)>& callback, bool result) {
    // The previous screen returns before the callback runs, so a callback that opens another
    // screen has the last word.
    ShowScreen(backToScreen);
    if (callback) callback(result);
}

void CloudSave_Controller::On_DeleteAccountScreen_Deleted() {
    Store::SetInt(Store::noAutoLoginKey, 1);
    Session::clearUserAndSession();
    // Unlike a logout, this also removes the e-mail, so later starts treat the player as one who
    // has no account stored.
    Store::DeleteKey(Store::emailKey);
    Store::DeleteKey(Store::passwordKey);
    Store::Save();
    // The stored data is already cleared by now; without a message screen only the confirmation is
    // left out.
    if (!messageScreen) return;
    manualFirstLoginScreen = false;
    ShowMessageScreen(CloudSave_Screen::TranslateText("tCloudInfoAccountDeleted"), false, false, loginScreen.get(),
                      nullptr);
}

void CloudSave_Controller::On_TermsOfUseScreen_No() { ShowScreen(loginScreen.get()); }

void CloudSave_Controller::On_TermsOfUseScreen_Completed() { ShowScreen(loginScreen.get()); }

void CloudSave_Controller::ResetForTests() {
    instance = nullptr;
    // Lets the next controller go through the first-run steps again, as at a fresh start.
    firstRun = true;
}

REGISTER_TEST_RESET(CloudSave_Controller)
