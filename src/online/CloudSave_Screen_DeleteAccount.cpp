#include "online/CloudSave_Screen_DeleteAccount.h"

#include "online/CloudSave_Checkbox.h"
#include "online/CloudSave_Controller.h"
#include "online/CloudSave_Screen_Settings.h"
#include "online/CloudSave_ServerCoroutine_DeleteAccount.h"
#include "platform/core/TypeBuilder.h"
#include "ui/MUI_InputText.h"

void CloudSave_Screen_DeleteAccount::Describe(TypeBuilder<CloudSave_Screen_DeleteAccount>& type) {
    type.Field("passwordField", &CloudSave_Screen_DeleteAccount::passwordField)
        .Field("toggleShowPassword", &CloudSave_Screen_DeleteAccount::toggleShowPassword)
        .Message("OnClickDelete", &CloudSave_Screen_DeleteAccount::OnClickDelete)
        .Message("OnSwitchShowPassword", &CloudSave_Screen_DeleteAccount::OnSwitchShowPassword)
        .Message("OnClickBack", &CloudSave_Screen_DeleteAccount::OnClickBack);
}
REGISTER_COMPONENT(CloudSave_Screen_DeleteAccount, CloudSave_Screen)

void CloudSave_Screen_DeleteAccount::ActivateScreen() {
    CloudSave_Screen::ActivateScreen();
    ClearInfoMessage();
    if (passwordField) passwordField->SetText("");
    if (passwordField && toggleShowPassword) toggleShowPassword->SetIsChecked(!passwordField->passwordInput);
}

void CloudSave_Screen_DeleteAccount::OnSwitchShowPassword(bool shown) {
    ApplyShowPassword({toggleShowPassword.get()}, {passwordField.get()}, shown);
}

void CloudSave_Screen_DeleteAccount::OnClickDelete() {
    if (runningCoroutine) return;
    const std::string password = passwordField ? passwordField->GetText() : std::string();
    if (password.empty()) {
        InfoMessage("tEnterPassword", true);
        return;
    }
    auto* request = static_cast<CloudSave_ServerCoroutine_DeleteAccount*>(
        StartRequest(CloudSave_ServerCoroutine::CoroutineType::DeleteAccount));
    if (!request) return;
    request->InitParams(password);
    RunRequest(request);
}

void CloudSave_Screen_DeleteAccount::OnEndCoroutine(CloudSave_ServerCoroutine* coroutine) {
    if (!IsRunningRequest(coroutine)) return;
    const bool deleted = coroutine->GetResult();
    DropRequest();
    if (deleted) CloudSave_Controller::Instance()->On_DeleteAccountScreen_Deleted();
}

void CloudSave_Screen_DeleteAccount::OnClickBack() {
    CloudSave_Controller* controller = CloudSave_Controller::Instance();
    controller->ShowScreen(controller->settingsScreen.get());
}
