#include "online/CloudSave_Controller.h"

#include <string>

#include "online/CloudSave_Config.h"
#include "online/CloudSave_GameInterface.h"
#include "online/CloudSave_ServerCoroutine_Login.h"
#include "online/CloudSave_ServerCoroutine_StoreGameSave.h"
#include "online/CloudSave_StoreLogin.h"
#include "online/CloudSave_UserSession.h"
#include "online/CloudSave_Utils.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "state/Player.h"

REGISTER_COMPONENT(CloudSave_Controller, Component)

namespace {

using Session = CloudSave_UserSession;
using Result = CloudSave_GameInterface::CompareSaveResult;

std::string ExportLocalSave() {
    CloudSave_GameInterface* adapter = CloudSave_GameInterface::instance.get();
    std::string save = adapter ? adapter->ExportGameSave() : Player::ExportCloudSave();
    if (save.empty()) Log::Error("CloudSave ExportGameSave cannot be empty");
    return save;
}

Result Compare(const std::string& a, const std::string& b) {
    CloudSave_GameInterface* adapter = CloudSave_GameInterface::instance.get();
    if (!adapter) {
        Log::Error("CloudSave: no game adapter to compare the saves");
        return Result::Conflict;
    }
    return adapter->CompareSave(a, b);
}

std::string Translate(const std::string& text) {
    std::string key, ext;
    std::string shown = CloudSave_Utils::ParseErrorCode(text, key, ext) ? key : text;
    CloudSave_GameInterface* adapter = CloudSave_GameInterface::instance.get();
    if (adapter) shown = adapter->TranslateText(shown);
    if (!ext.empty()) shown += " " + ext;
    return shown;
}

bool HasStoredCredentials() {
    return !CloudSave_StoreLogin::GetString(CloudSave_StoreLogin::emailKey).empty() &&
           !CloudSave_StoreLogin::GetString(CloudSave_StoreLogin::passwordKey).empty();
}

}  // namespace

CloudSave_Controller* CloudSave_Controller::Instance() {
    if (instance) return instance.get();
    GameObject* go = GameObject::Create("CloudSave_Controller");
    go->AddComponent<CloudSave_Controller>();
    return instance.get();
}

void CloudSave_Controller::Awake() {
    if (!KeepFirstInstance(instance, this)) destroyingUnwantedThis = true;
}

void CloudSave_Controller::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

bool CloudSave_Controller::IsLoggingIn() { return instance && instance->backgroundLoginRunning; }

void CloudSave_Controller::ResetLastSendTime() {
    if (instance) instance->lastStoreTimeValid = false;
}

void CloudSave_Controller::SetLastStoreTime() {
    lastStoreTime = DateTime::Now();
    lastStoreTimeValid = true;
}

bool CloudSave_Controller::StartBackgroundLogin() {
    if (!HasStoredCredentials()) return false;
    const std::string save = ExportLocalSave();
    auto* login = static_cast<CloudSave_ServerCoroutine_Login*>(
        CloudSave_ServerCoroutine::Instantiate(CloudSave_ServerCoroutine::CoroutineType::Login, this, true));
    login->InitParams(false, CloudSave_StoreLogin::GetString(CloudSave_StoreLogin::emailKey),
                      CloudSave_StoreLogin::GetString(CloudSave_StoreLogin::passwordKey), false, save);
    backgroundLoginCoroutine = login;
    backgroundLoginStartTime = Time::time();
    backgroundLoginRunning = true;
    StartCoroutine(login->Run());
    return true;
}

void CloudSave_Controller::TrySendChangedLocalSave() {
    // No upload while the cloud screens are loaded: they do their own. Those screens are
    // not part of this build, so only the login is checked.
    if (!Session::IsLoggedIn()) return;
    CloudSave_Controller* self = Instance();
    if (self->cloudSaveDigestMismatch) return;
    const std::string save = ExportLocalSave();
    if (Session::cloudSaveReceived && Compare(save, Session::cloudSave) != Result::Better) return;
    if (self->lastStoreTimeValid) {
        const double minutes = DateTime::TotalSecondsBetween(self->lastStoreTime, DateTime::Now()) / 60.0;
        if (minutes < Session::minimumDelayBetweenSavesInMinutes) return;
    }
    self->SetLastStoreTime();
    self->StartUpload(save);
}

void CloudSave_Controller::TrySendDeletedSave() {
    if (!Session::IsLoggedIn()) return;
    CloudSave_Controller* self = Instance();
    std::string save = ExportLocalSave();
    if (save.empty()) save = " ";
    self->StartUpload(save);
}

void CloudSave_Controller::StartUpload(const std::string& save) {
    auto* store = static_cast<CloudSave_ServerCoroutine_StoreGameSave*>(
        CloudSave_ServerCoroutine::Instantiate(CloudSave_ServerCoroutine::CoroutineType::StoreGameSave, this, true));
    store->InitParams(save);
    backgroundStoreCoroutine = store;
    backgroundStoreStartTime = Time::time();
    Log::Info("CloudSave: uploading the save in the background");
    StartCoroutine(store->Run());
}

void CloudSave_Controller::OnEndCoroutine(CloudSave_ServerCoroutine* coroutine) {
    if (!coroutine) return;
    if (coroutine == backgroundLoginCoroutine.get()) {
        CloudSave_ServerCoroutine_Login* login = backgroundLoginCoroutine.get();
        if (login->GetResult()) {
            Session::logged_email = CloudSave_StoreLogin::GetString(CloudSave_StoreLogin::emailKey);
            Session::logged_password = CloudSave_StoreLogin::GetString(CloudSave_StoreLogin::passwordKey);
            InfoMessage("tCloudLoggedAsInfo", Session::logged_email, false);
            if (login->loadedSaveDigestMismatch) {
                // Both saves stay; the player is told and decides in the cloud menu.
                cloudSaveDigestMismatch = true;
                ShowConflictMessage();
                InfoMessage("tCloudErrorCloudSaveDamaged", true);
            } else if (login->GetLoadSaveResult()) {
                OnReceivedCloudSave(login->GetLoadedSave(), true);
            }
        }
        EndBackgroundLogin();
    } else if (coroutine == backgroundStoreCoroutine.get()) {
        CloudSave_ServerCoroutine_StoreGameSave* store = backgroundStoreCoroutine.get();
        if (store->GetResult()) {
            OnSendSaveToCloud(store->GetSavingGame());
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

void CloudSave_Controller::OnReceivedCloudSave(const std::string& cloudSave, bool compareAndImport) {
    Session::cloudSaveReceived = true;
    Session::cloudSave = cloudSave;
    if (!compareAndImport) return;
    CloudSave_GameInterface* adapter = CloudSave_GameInterface::instance.get();
    switch (Compare(cloudSave, ExportLocalSave())) {
        case Result::Better:
            if (adapter) adapter->ImportGameSave(cloudSave);
            break;
        case Result::Worse: TrySendChangedLocalSave(); break;
        case Result::Conflict: ShowConflictMessage(); break;
        case Result::Equal: break;
    }
}

void CloudSave_Controller::OnSendSaveToCloud(const std::string& localSave) {
    Session::cloudSave = localSave;
    Session::cloudSaveReceived = true;
}

void CloudSave_Controller::ShowConflictMessage() {
    // The conflict box of the main menu comes with the cloud screens; until then the
    // conflict is reported on the status line and in the log.
    Log::Warning("CloudSave: the cloud save and the local save conflict; neither is replaced");
    InfoMessage("tCloudSavesConflict", true);
}

void CloudSave_Controller::Update() {
    if (destroyingUnwantedThis) return;
    const float now = Time::time();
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

void CloudSave_Controller::InfoMessage(const std::string& strMsg, bool) {
    std::string shown = Translate(strMsg);
    if (strMsg.find("Error") != std::string::npos) shown = Translate("tCloudMainMenuMessagePrefix") + " " + shown;
    statusLineText = shown;
}

void CloudSave_Controller::InfoMessage(const std::string& strMsg1, const std::string& strMsg2, bool warning) {
    std::string first = Translate(strMsg1);
    if (strMsg1.find("Error") != std::string::npos) first = Translate("tCloudMainMenuMessagePrefix") + " " + first;
    statusLineText = first + " " + Translate(strMsg2);
    (void)warning;
}

void CloudSave_Controller::ResetForTests() { instance = nullptr; }

REGISTER_TEST_RESET(CloudSave_Controller)
