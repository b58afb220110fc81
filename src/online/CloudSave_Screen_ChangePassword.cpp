/*
 * Changes the account's password from three typed fields. A click checks the input locally and
 * sends a request only when it passes; the result arrives in OnEndCoroutine, which on success
 * updates the session and the stored login. `newPassword` carries the typed value from the click
 * to that point, and `passwordChanged` blocks further clicks until the screen is activated again.
 */
#include "online/CloudSave_Screen_ChangePassword.h"

#include "online/CloudSave_Checkbox.h"
#include "online/CloudSave_Config.h"
#include "online/CloudSave_Controller.h"
#include "online/CloudSave_Screen_Settings.h"
#include "online/CloudSave_ServerCoroutine_ChangePassword.h"
#include "online/CloudSave_StoreLogin.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"
#include "ui/MUI_InputText.h"

void CloudSave_Screen_ChangePassword::Describe(TypeBuilder<CloudSave_Screen_ChangePassword>& type) {
    type.Field("emailText", &CloudSave_Screen_ChangePassword::emailText)
        .Field("oldPasswordField", &CloudSave_Screen_ChangePassword::oldPasswordField)
        .Field("newPasswordField", &CloudSave_Screen_ChangePassword::newPasswordField)
        .Field("repeatNewPasswordField", &CloudSave_Screen_ChangePassword::repeatNewPasswordField)
        .Field("toggleShowOldPassword", &CloudSave_Screen_ChangePassword::toggleShowOldPassword)
        .Field("toggleShowNewPassword", &CloudSave_Screen_ChangePassword::toggleShowNewPassword)
        .Field("toggleShowRepeatPassword", &CloudSave_Screen_ChangePassword::toggleShowRepeatPassword)
        .Message("OnClickChangePassword", &CloudSave_Screen_ChangePassword::OnClickChangePassword)
        .Message("OnSwitchShowOldPassword", &CloudSave_Screen_ChangePassword::OnSwitchShowOldPassword)
        .Message("OnSwitchShowNewPassword", &CloudSave_Screen_ChangePassword::OnSwitchShowNewPassword)
        .Message("OnSwitchShowRepeatPassword", &CloudSave_Screen_ChangePassword::OnSwitchShowRepeatPassword)
        .Message("OnClickBack", &CloudSave_Screen_ChangePassword::OnClickBack);
}
REGISTER_COMPONENT(CloudSave_Screen_ChangePassword, CloudSave_Screen)

void CloudSave_Screen_ChangePassword::ActivateScreen() {
    CloudSave_Screen::ActivateScreen();
    ClearInfoMessage();
    newPassword.clear();
    SetTextOf(emailText.get(), CloudSave_UserSession::logged_email);
    // Emptied on each activation, so passwords typed on an earlier visit do not reappear.
    for (MUI_InputText* field : {oldPasswordField.get(), newPasswordField.get(), repeatNewPasswordField.get()})
        if (field) field->SetText("");
    passwordChanged = false;
    // Masking is not reset here; the boxes are matched to it instead. A masked old-password field
    // (`passwordInput` true) leaves all three unchecked. This runs only when the field and the
    // three boxes are all set.
    if (oldPasswordField && toggleShowOldPassword && toggleShowNewPassword && toggleShowRepeatPassword)
        for (CloudSave_Checkbox* box : {toggleShowOldPassword.get(), toggleShowNewPassword.get(),
                                        toggleShowRepeatPassword.get()})
            box->SetIsChecked(!oldPasswordField->passwordInput);
}

// All three fields take the same state, which is why ActivateScreen can read it from the
// old-password field alone.
void CloudSave_Screen_ChangePassword::ShowPasswords(bool shown) {
    ApplyShowPassword({toggleShowOldPassword.get(), toggleShowNewPassword.get(), toggleShowRepeatPassword.get()},
                      {oldPasswordField.get(), newPasswordField.get(), repeatNewPasswordField.get()}, shown);
}

void CloudSave_Screen_ChangePassword::OnClickChangePassword() {
    // Ignores a click while a request runs, and also after a success, when the typed old password
    // is no longer the current one.
    if (runningCoroutine || passwordChanged) return;
    const std::string oldPassword = oldPasswordField ? oldPasswordField->GetText() : std::string();
    // Kept in the member, not a local, because OnEndCoroutine needs it after this method has
    // returned.
    newPassword = newPasswordField ? newPasswordField->GetText() : std::string();
    const std::string repeat = repeatNewPasswordField ? repeatNewPasswordField->GetText() : std::string();
    // The checks stop at the first failure, so one warning shows at a time. A missing field reads
    // as empty and is refused here or by a later check.
    if (oldPassword.empty()) {
        InfoMessage("tCloudOldPasswordEmptyMessage", true);
        return;
    }
    // With a least length of 6, a size of 5 is refused and 6 passes.
    if (static_cast<int>(newPassword.size()) < CloudSave_Config::minPasswordLength) {
        SetInfoMessageText(PasswordTooShortText(), true);
        return;
    }
    if (newPassword != repeat) {
        InfoMessage("tCloudEnterRepeatPasswordDiffersMessage", true);
        return;
    }
    // The cast relies on the ChangePassword kind producing this request class.
    auto* request = static_cast<CloudSave_ServerCoroutine_ChangePassword*>(
        StartRequest(CloudSave_ServerCoroutine::CoroutineType::ChangePassword));
    if (!request) return;
    // The parameters must be set before the request runs.
    request->InitParams(oldPassword, newPassword);
    RunRequest(request);
}

void CloudSave_Screen_ChangePassword::OnEndCoroutine(CloudSave_ServerCoroutine* coroutine) {
    // A report from a request that is not the current one must not touch the password state.
    if (!IsRunningRequest(coroutine)) return;
    // Read before DropRequest, which destroys the request that holds the result.
    passwordChanged = coroutine->GetResult();
    DropRequest();
    // After a failure the slot is free and `passwordChanged` is false, so the player can try
    // again; the session and the stored login keep the old password.
    if (!passwordChanged) return;
    InfoMessage("tCloudPasswordChangedInfo", false);
    // The session and the stored login change together, so later logins from either use the
    // password the server now has.
    CloudSave_UserSession::logged_password = newPassword;
    CloudSave_StoreLogin::SetString(CloudSave_StoreLogin::passwordKey, newPassword);
    CloudSave_StoreLogin::Save();
}

// Abandons no request itself; the base DeactivateScreen does that when the screen is left.
void CloudSave_Screen_ChangePassword::OnClickBack() {
    CloudSave_Controller* controller = CloudSave_Controller::Instance();
    controller->ShowScreen(controller->settingsScreen.get());
}
