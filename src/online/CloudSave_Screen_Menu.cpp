#include "online/CloudSave_Screen_Menu.h"

#include "online/CloudSave_Checkbox.h"
#include "online/CloudSave_Controller.h"
#include "online/CloudSave_GameInterface.h"
#include "online/CloudSave_ServerCoroutine_Kinds.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/text/StringUtil.h"
#include "platform/text/Utf16.h"

void CloudSave_Screen_Menu::Describe(TypeBuilder<CloudSave_Screen_Menu>& type) {
    type.Field("loginInfoText", &CloudSave_Screen_Menu::loginInfoText)
        .Field("loginInfoText2", &CloudSave_Screen_Menu::loginInfoText2)
        .Field("previewLabelsText", &CloudSave_Screen_Menu::previewLabelsText)
        .Field("localSavePreviewText", &CloudSave_Screen_Menu::localSavePreviewText)
        .Field("cloudSavePreviewText", &CloudSave_Screen_Menu::cloudSavePreviewText)
        .Field("importButton", &CloudSave_Screen_Menu::importButton)
        .Field("importButtonDisabled", &CloudSave_Screen_Menu::importButtonDisabled)
        .Field("exportButton", &CloudSave_Screen_Menu::exportButton)
        .Field("exportButtonDisabled", &CloudSave_Screen_Menu::exportButtonDisabled)
        .Field("checkboxShowEmail", &CloudSave_Screen_Menu::checkboxShowEmail)
        .Message("OnClickExport", &CloudSave_Screen_Menu::OnClickExport)
        .Message("OnClickImport", &CloudSave_Screen_Menu::OnClickImport)
        .Message("OnSwitchShowEmail", &CloudSave_Screen_Menu::OnSwitchShowEmail)
        .Message("OnClickSettings", &CloudSave_Screen_Menu::OnClickSettings)
        .Message("OnClickSetPassword", &CloudSave_Screen_Menu::OnClickSetPassword)
        .Message("OnClickLogout", &CloudSave_Screen_Menu::OnClickLogout)
        .Message("OnClickBack", &CloudSave_Screen_Menu::OnClickBack);
}
REGISTER_COMPONENT(CloudSave_Screen_Menu, CloudSave_Screen)

namespace {

using Session = CloudSave_UserSession;
using Result = CloudSave_GameInterface::CompareSaveResult;
using Type = CloudSave_ServerCoroutine::CoroutineType;

constexpr float confirmSeconds = 5.0f;
constexpr const char* hiddenLetter = "\u2022";

CloudSave_GameInterface* Adapter() { return CloudSave_GameInterface::instance.get(); }

Result Compare(const std::string& a, const std::string& b) {
    return Adapter() ? Adapter()->CompareSave(a, b) : Result::Conflict;
}

std::string Preview(const std::string& save) { return Adapter() ? Adapter()->GetSavePreview(save) : std::string(); }

}  // namespace

void CloudSave_Screen_Menu::ActivateScreen() {
    CloudSave_Screen::ActivateScreen();
    ClearInfoMessage();
    FillLoginInfo();
    EnableButtons(false, false);
    const std::vector<std::string> labels =
        StringUtil::Split(Adapter() ? Adapter()->GetSavePreviewLabels() : std::string(), '\n');
    for (std::size_t k = 0; k < previewLabelsText.size(); ++k) {
        TextMesh* label = previewLabelsText[k].get();
        if (!label) continue;
        label->gameObject()->SetActive(k < labels.size());
        if (k < labels.size()) SetTextOf(label, labels[k]);
    }
    localSave = Adapter() ? Adapter()->ExportGameSave() : std::string();
    SetTextOf(localSavePreviewText.get(), Preview(localSave));
    if (Session::cloudSaveReceived) {
        RefreshAfterCloudSave();
        return;
    }
    SetTextOf(cloudSavePreviewText.get(), "");
    RunRequest(StartRequest(Type::LoadGameSave));
}

void CloudSave_Screen_Menu::FillLoginInfo() {
    std::string shown = Session::logged_email;
    const std::size_t at = shown.find('@');
    if (checkboxShowEmail && !checkboxShowEmail->isChecked() && at != std::string::npos && at > 0) {
        std::string hidden;
        for (int i = 0, n = Utf16::Length(shown.substr(0, at)); i < n; ++i) hidden += hiddenLetter;
        shown = hidden + shown.substr(at);
    }
    SetTextOf(loginInfoText.get(), shown);
    SetTextOf(loginInfoText2.get(),
              CloudSave_UserSession::GetStringUIDFromAccountID(static_cast<uint32_t>(Session::logged_account_id)));
    adjustCheckboxShowEmail = 2;
}

void CloudSave_Screen_Menu::EnableButtons(bool import, bool exportEnabled) {
    const auto set = [](GameObject* button, GameObject* disabledLook, bool on) {
        if (button) button->SendMessage("SetEnabled", on, SendMessageOptions::DontRequireReceiver);
        if (disabledLook) disabledLook->SetActive(!on);
    };
    set(importButton.get(), importButtonDisabled.get(), import);
    set(exportButton.get(), exportButtonDisabled.get(), exportEnabled);
}

void CloudSave_Screen_Menu::DropConfirmations() {
    confirmImportOlderTime = 0;
    confirmExportOlderTime = 0;
}

void CloudSave_Screen_Menu::OnStartCoroutine(CloudSave_ServerCoroutine* coroutine) {
    if (!IsRunningRequest(coroutine)) return;
    DropConfirmations();
    ClearInfoMessage();
    EnableButtons(false, false);
    if (coroutine->GetCoroutineType() == Type::LoadGameSave)
        SetTextOf(cloudSavePreviewText.get(), TranslateText("tCloudDownloadingCloudSaveInfo"));
}

void CloudSave_Screen_Menu::OnEndCoroutine(CloudSave_ServerCoroutine* coroutine) {
    if (!IsRunningRequest(coroutine)) return;
    // The results are read and the request dropped first, so that what follows (an export
    // started by the refresh) may start the next one.
    const Type kind = coroutine->GetCoroutineType();
    const bool ok = coroutine->GetResult();
    bool damaged = false;
    std::string loaded;
    if (kind == Type::LoadGameSave) {
        auto* load = static_cast<CloudSave_ServerCoroutine_LoadGameSave*>(coroutine);
        damaged = load->loadedSaveDigestMismatch;
        if (ok) loaded = load->GetResultLoadedSave();
    }
    DropRequest();
    CloudSave_Controller* controller = CloudSave_Controller::Instance();
    switch (kind) {
        case Type::LoadGameSave:
            if (damaged) {
                // The cloud copy does not match its digest: it is not taken for an empty
                // cloud (which the local save would replace at once); the player is told
                // and may still export by hand.
                controller->OnCloudSaveDamaged();
                SetTextOf(cloudSavePreviewText.get(), "");
                InfoMessage("tCloudErrorCloudSaveDamaged", true);
                EnableButtons(false, true);
                break;
            }
            if (ok) {
                ClearInfoMessage();
                controller->OnReceivedCloudSave(this, loaded, true);
            }
            RefreshAfterCloudSave();
            break;
        case Type::StoreGameSave:
            if (!ok) {
                RefreshAfterCloudSave();
                break;
            }
            controller->OnSendSaveToCloud(nullptr, localSave);
            ClearInfoMessage();
            SetTextOf(cloudSavePreviewText.get(), Preview(Session::cloudSave));
            EnableButtons(false, false);
            break;
        default: Log::Error("CloudSave: unknown coroutine"); break;
    }
}

void CloudSave_Screen_Menu::RefreshAfterCloudSave() {
    const std::string& cloud = Session::cloudSave;
    SetTextOf(cloudSavePreviewText.get(), cloud.empty() ? TranslateText("tCloudNoSaveInCloudInfo") : Preview(cloud));
    if (CloudSave_Controller::Instance()->cloudSaveUnreadable) {
        ShowCloudSaveUnreadable();
        return;
    }
    const Result r = Compare(cloud, localSave);
    if (r == Result::Conflict) {
        const uint32_t owner = Adapter() ? Adapter()->GetSaveCloudUserId() : 0;
        if (owner != 0 && owner != static_cast<uint32_t>(Session::logged_account_id)) {
            InfoMessage("tCloudMessageSavesConflictInfoCloudMenuDifferentCloudUsers", true);
            EnableButtons(true, false);
        } else {
            InfoMessage("tCloudMessageSavesConflictInfoCloudMenu", true);
            EnableButtons(true, true);
        }
        return;
    }
    EnableButtons(r == Result::Better, r == Result::Worse);
    if (r == Result::Worse && cloud.empty()) OnClickExport();
}

void CloudSave_Screen_Menu::ShowCloudSaveUnreadable() {
    // Importing it again would fail again; the player may still replace it by hand.
    InfoMessage("tCloudErrorCloudSaveUnreadable", true);
    EnableButtons(false, true);
}

void CloudSave_Screen_Menu::OnClickExport() {
    if (runningCoroutine || confirmImportOlderTime > 0) return;
    if (Compare(localSave, Session::cloudSave) == Result::Worse && confirmExportOlderTime <= 0) {
        InfoMessage("tCloudConfirmExportWorseSaveMessage", false);
        confirmExportOlderTime = Time::time();
        return;
    }
    if (confirmExportOlderTime > 0) {
        confirmExportOlderTime = 0;
        ClearInfoMessage();
    }
    CloudSave_Controller::Instance()->SetLastStoreTime();
    auto* store = static_cast<CloudSave_ServerCoroutine_StoreGameSave*>(StartRequest(Type::StoreGameSave));
    if (!store) return;
    store->InitParams(localSave);
    RunRequest(store);
}

void CloudSave_Screen_Menu::OnClickImport() {
    if (runningCoroutine || confirmExportOlderTime > 0 || Session::cloudSave.empty()) return;
    if (Compare(Session::cloudSave, localSave) == Result::Worse && confirmImportOlderTime <= 0) {
        InfoMessage("tCloudConfirmImportWorseSaveMessage", false);
        confirmImportOlderTime = Time::time();
        return;
    }
    confirmImportOlderTime = 0;
    if (!Adapter()) return;
    if (!Adapter()->ImportGameSave(Session::cloudSave)) {
        CloudSave_Controller::Instance()->OnCloudSaveUnreadable(this);
        ShowCloudSaveUnreadable();
        return;
    }
    CloudSave_Controller::Instance()->OnCloudSaveSettled();
    localSave = Session::cloudSave;
    SetTextOf(localSavePreviewText.get(), Preview(localSave));
    EnableButtons(false, false);
    ClearInfoMessage();
}

void CloudSave_Screen_Menu::Update() {
    const float now = Time::time();
    for (float* pending : {&confirmImportOlderTime, &confirmExportOlderTime}) {
        if (*pending > 0 && now - *pending > confirmSeconds) {
            *pending = 0;
            ClearInfoMessage();
        }
    }
    if (adjustCheckboxShowEmail > 0 && --adjustCheckboxShowEmail == 0 && checkboxShowEmail)
        checkboxShowEmail->gameObject()->SendMessage("AdjustToText", {}, SendMessageOptions::DontRequireReceiver);
}

void CloudSave_Screen_Menu::OnClickSettings() { CloudSave_Controller::Instance()->On_MenuScreen_Settings(); }

void CloudSave_Screen_Menu::OnClickSetPassword() {
    if (!runningCoroutine) CloudSave_Controller::Instance()->On_MenuScreen_SetPassword();
}

void CloudSave_Screen_Menu::OnClickLogout() {
    if (!runningCoroutine) CloudSave_Controller::Instance()->On_MenuScreen_Logout();
}

void CloudSave_Screen_Menu::OnClickBack() { CloudSave_Controller::Instance()->On_MenuScreen_Back(); }
