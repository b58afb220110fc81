/*
 * Sends one request for a password mail and then refuses further ones until the screen is opened
 * again. ActivateScreen prepares the state, OnClickResetPassword checks the address and starts the
 * request, and OnEndCoroutine records the outcome in passwordSend. Init sets only the way back and
 * may be called before or after activation.
 */
#include "online/CloudSave_Screen_ResetPassword.h"

#include "online/CloudSave_Controller.h"
#include "online/CloudSave_Screen_Login.h"
#include "online/CloudSave_Screen_Settings.h"
#include "online/CloudSave_ServerCoroutine_SendResetPassword.h"
#include "online/CloudSave_StoreLogin.h"
#include "online/CloudSave_Utils.h"
#include "platform/core/TypeBuilder.h"
#include "ui/MUI_InputText.h"

void CloudSave_Screen_ResetPassword::Describe(TypeBuilder<CloudSave_Screen_ResetPassword>& type) {
    type.Field("emailField", &CloudSave_Screen_ResetPassword::emailField)
        .Message("OnClickResetPassword", &CloudSave_Screen_ResetPassword::OnClickResetPassword)
        .Message("OnClickBack", &CloudSave_Screen_ResetPassword::OnClickBack);
}
REGISTER_COMPONENT(CloudSave_Screen_ResetPassword, CloudSave_Screen)

void CloudSave_Screen_ResetPassword::ActivateScreen() {
    CloudSave_Screen::ActivateScreen();
    ClearInfoMessage();
    passwordSend = false;
    // The address kept by CloudSave_StoreLogin is offered as a start; the click handler reads the
    // field again, so edits count.
    email = CloudSave_StoreLogin::GetString(CloudSave_StoreLogin::emailKey);
    if (emailField) emailField->SetText(email);
}

void CloudSave_Screen_ResetPassword::OnClickResetPassword() {
    // passwordSend stays true after a success, so repeated clicks send no second mail; after a
    // failure it is false and the player may try again.
    if (runningCoroutine || passwordSend) return;
    email = emailField ? emailField->GetText() : std::string();
    if (!CloudSave_Utils::TestValidEmailFormat(email)) {
        InfoMessage("tCloudEnterValidEmailMessage", true);
        return;
    }
    auto* request = static_cast<CloudSave_ServerCoroutine_SendResetPassword*>(
        StartRequest(CloudSave_ServerCoroutine::CoroutineType::SendResetPassword));
    if (!request) return;
    request->InitParams(email);
    RunRequest(request);
}

void CloudSave_Screen_ResetPassword::OnEndCoroutine(CloudSave_ServerCoroutine* coroutine) {
    if (!IsRunningRequest(coroutine)) return;
    // Read before DropRequest lets go of the request.
    passwordSend = coroutine->GetResult();
    DropRequest();
    if (passwordSend) InfoMessage("tCloudSendResetPasswordDoneInfo", false);
}

void CloudSave_Screen_ResetPassword::OnClickBack() {
    CloudSave_Controller* controller = CloudSave_Controller::Instance();
    // Activation does not touch backToSettings, so the value from the last Init holds; if Init was
    // never called, Back leads to the login screen.
    if (backToSettings) controller->ShowScreen(controller->settingsScreen.get());
    else controller->ShowScreen(controller->loginScreen.get());
}
