#include "online/CloudSave_Screen_Login.h"

#include "frame/Platform.h"
#include "online/CloudSave_Checkbox.h"
#include "online/CloudSave_Config.h"
#include "online/CloudSave_Controller.h"
#include "online/CloudSave_GameInterface.h"
#include "online/CloudSave_ServerCoroutine_Login.h"
#include "online/CloudSave_StoreLogin.h"
#include "online/CloudSave_UserSession.h"
#include "online/CloudSave_Utils.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"
#include "platform/text/StringUtil.h"
#include "platform/text/Utf16.h"
#include "ui/MUI_InputText.h"

void CloudSave_Screen_Login::Describe(TypeBuilder<CloudSave_Screen_Login>& type) {
    type.Field("switchLoginButtonCheckbox", &CloudSave_Screen_Login::switchLoginButtonCheckbox)
        .Field("switchRegisterButtonCheckbox", &CloudSave_Screen_Login::switchRegisterButtonCheckbox)
        .Field("loginButtonText", &CloudSave_Screen_Login::loginButtonText)
        .Field("emailField", &CloudSave_Screen_Login::emailField)
        .Field("passwordField", &CloudSave_Screen_Login::passwordField)
        .Field("repeatPasswordField", &CloudSave_Screen_Login::repeatPasswordField)
        .Field("toggleShowPassword1", &CloudSave_Screen_Login::toggleShowPassword1)
        .Field("toggleShowPassword2", &CloudSave_Screen_Login::toggleShowPassword2)
        .Field("newsletterToggle", &CloudSave_Screen_Login::newsletterToggle)
        .Field("newsletterInfoButton", &CloudSave_Screen_Login::newsletterInfoButton)
        .Message("OnClickSwitchRegister", &CloudSave_Screen_Login::OnClickSwitchRegister)
        .Message("OnClickSwitchLogin", &CloudSave_Screen_Login::OnClickSwitchLogin)
        .Message("OnClickLogin", &CloudSave_Screen_Login::OnClickLogin)
        .Message("OnSwitchShowPassword1", &CloudSave_Screen_Login::OnSwitchShowPassword1)
        .Message("OnSwitchShowPassword2", &CloudSave_Screen_Login::OnSwitchShowPassword2)
        .Message("OnClickResetPassword", &CloudSave_Screen_Login::OnClickResetPassword)
        .Message("OnClickShowInfo", &CloudSave_Screen_Login::OnClickShowInfo)
        .Message("OnClickBack", &CloudSave_Screen_Login::OnClickBack);
}
REGISTER_COMPONENT(CloudSave_Screen_Login, CloudSave_Screen)

namespace {

using Session = CloudSave_UserSession;
using Store = CloudSave_StoreLogin;

CloudSave_GameInterface* Adapter() { return CloudSave_GameInterface::instance.get(); }

bool LocalSaveHasCloudOwner() { return Adapter() && Adapter()->GetSaveCloudUserId() != 0; }

}  // namespace

void CloudSave_Screen_Login::Awake() {
    CloudSave_Screen::Awake();
    isAutoLogin = !loginButtonText;
}

void CloudSave_Screen_Login::ActivateScreen() {
    CloudSave_Screen::ActivateScreen();
    isAutoLogin = !loginButtonText;
    if (passwordField) passwordField->SetText("");
    if (repeatPasswordField) repeatPasswordField->SetText("");
    if (passwordField && toggleShowPassword1 && toggleShowPassword2) {
        toggleShowPassword1->SetIsChecked(!passwordField->passwordInput);
        toggleShowPassword2->SetIsChecked(!passwordField->passwordInput);
    }
    ClearInfoMessage();
    email = Store::GetString(Store::emailKey);
    password = Store::GetString(Store::passwordKey);
    if (!isAutoLogin) {
        if (emailField) emailField->SetText(email);
        if (passwordField) passwordField->SetText(password);
    } else if (password.empty() && Session::IsLoggedIn()) {
        password = Session::logged_password;
    }
    // Opening the screen logs out before a new login; back from a registration that the
    // terms-of-use screen sent, the session holds that registration's reply (its account
    // id above all), which the result step goes on with.
    if (!backFromTermsOfUse) Session::clearUser();
    backFromTermsOfUse = false;
    mode = isAutoLogin || !email.empty() ? Mode::Login : Mode::Register;
    UpdateModeFields();
    if (isAutoLogin) OnLogin(false);
    else if (emailField && !Platform::mobile) emailField->SetKeyboardInputActive(true);
}

void CloudSave_Screen_Login::UpdateModeFields() {
    if (isAutoLogin) return;
    const bool reg = mode == Mode::Register;
    if (switchLoginButtonCheckbox) switchLoginButtonCheckbox->SetIsChecked(!reg);
    if (switchRegisterButtonCheckbox) switchRegisterButtonCheckbox->SetIsChecked(reg);
    if (repeatPasswordField) repeatPasswordField->gameObject()->SetActive(reg);
    if (toggleShowPassword2) toggleShowPassword2->gameObject()->SetActive(reg);
    if (newsletterToggle) newsletterToggle->gameObject()->SetActive(reg);
    if (newsletterInfoButton) newsletterInfoButton->SetActive(reg);
    SetTextOf(loginButtonText.get(), TranslateText(reg ? "tCloudButtonRegister" : "tCloudButtonLogin"));
}

void CloudSave_Screen_Login::OnClickSwitchRegister() {
    if (runningCoroutine) return;
    mode = Mode::Register;
    UpdateModeFields();
}

void CloudSave_Screen_Login::OnClickSwitchLogin() {
    if (runningCoroutine) return;
    mode = Mode::Login;
    UpdateModeFields();
}

void CloudSave_Screen_Login::ShowPasswords(bool shown) {
    ApplyShowPassword({toggleShowPassword1.get(), toggleShowPassword2.get()},
                      {passwordField.get(), repeatPasswordField.get()}, shown);
}

void CloudSave_Screen_Login::OnClickResetPassword() {
    if (!runningCoroutine) CloudSave_Controller::Instance()->On_LoginScreen_ResetPassword();
}

void CloudSave_Screen_Login::OnClickShowInfo() { CloudSave_Controller::Instance()->On_LoginScreen_ShowInfo(); }

void CloudSave_Screen_Login::OnClickBack() { CloudSave_Controller::Instance()->On_LoginScreen_Back(); }

void CloudSave_Screen_Login::OnLogin(bool confirmDeleteSaveOnRegister) {
    if (runningCoroutine) return;
    bool newsletter = false;
    if (!isAutoLogin) {
        email = emailField ? emailField->GetText() : std::string();
        password = passwordField ? passwordField->GetText() : std::string();
        newsletter = newsletterToggle && newsletterToggle->isChecked();
        if (!CloudSave_Utils::TestValidEmailFormat(email)) {
            InfoMessage("tCloudEnterValidEmailMessage", true);
            return;
        }
        if (Utf16::Length(password) < CloudSave_Config::minPasswordLength) {
            SetInfoMessageText(PasswordTooShortText(), true);
            return;
        }
        if (mode == Mode::Register && (!repeatPasswordField || repeatPasswordField->GetText() != password)) {
            InfoMessage("tCloudEnterRepeatPasswordDiffersMessage", true);
            return;
        }
    }
    CloudSave_Controller* controller = CloudSave_Controller::Instance();
    if (mode == Mode::Register && !isAutoLogin) {
        if (LocalSaveHasCloudOwner()) {
            if (confirmDeleteSaveOnRegister) {
                Adapter()->DeleteLocalSaveOnRegister();
            } else {
                confirmRegisterEmail = email;
                confirmRegisterPassword = password;
                confirmNewsletter = newsletter;
                controller->ShowMessageScreen(TranslateText("tCloudMessageDeleteLocalSaveOnRegister"), true, true,
                                              this, [this](bool ok) { DeleteSaveOnRegisterCallback(ok); });
                return;
            }
        }
        controller->ShowTermsOfUseScreen(email, password, newsletter);
        return;
    }
    auto* login = static_cast<CloudSave_ServerCoroutine_Login*>(StartRequest(CloudSave_ServerCoroutine::CoroutineType::Login));
    if (!login) return;
    login->InitParams(false, email, password, newsletter, Adapter() ? Adapter()->ExportGameSave() : std::string());
    RunRequest(login);
}

void CloudSave_Screen_Login::DeleteSaveOnRegisterCallback(bool ok) {
    FillRegisterForm(confirmRegisterEmail, confirmRegisterPassword, confirmNewsletter);
    confirmRegisterEmail.clear();
    confirmRegisterPassword.clear();
    confirmNewsletter = false;
    if (ok) OnLogin(true);
}

void CloudSave_Screen_Login::DeleteSaveOnLoginToEmptyCallback(bool ok) {
    if (ok) {
        if (Adapter()) Adapter()->DeleteLocalSaveOnRegister();
        CloudSave_Controller::Instance()->On_LoginScreen_LoggedIn();
        return;
    }
    Session::clearUser();
    CloudSave_Controller::Instance()->OnSelectScreen_ShowLogin(false);
}

void CloudSave_Screen_Login::FillRegisterForm(const std::string& mail, const std::string& pass, bool newsletter) {
    mode = Mode::Register;
    UpdateModeFields();
    email = mail;
    password = pass;
    if (emailField) emailField->SetText(mail);
    if (passwordField) passwordField->SetText(pass);
    if (repeatPasswordField) repeatPasswordField->SetText(pass);
    if (newsletterToggle) newsletterToggle->SetIsChecked(newsletter);
}

void CloudSave_Screen_Login::OnBackFromTermsOfUse(const std::string& mail, const std::string& pass, bool newsletter) {
    FillRegisterForm(mail, pass, newsletter);
}

void CloudSave_Screen_Login::OnBackFromTermsOfUseLogin(const std::string& mail, const std::string& pass,
                                                       bool newsletter, CloudSave_ServerCoroutine_Login* request) {
    OnBackFromTermsOfUse(mail, pass, newsletter);
    OnLoginEnded(request, true);
}

void CloudSave_Screen_Login::OnEndCoroutine(CloudSave_ServerCoroutine* coroutine) {
    if (!IsRunningRequest(coroutine)) return;
    runningCoroutine = nullptr;  // the result step may leave this screen
    OnLoginEnded(static_cast<CloudSave_ServerCoroutine_Login*>(coroutine), false);
}

void CloudSave_Screen_Login::OnLoginEnded(CloudSave_ServerCoroutine_Login* request, bool) {
    const bool ok = request->GetResult();
    const bool haveSave = request->GetLoadSaveResult();
    const bool digestMismatch = request->loadedSaveDigestMismatch;
    const std::string cloudSave = haveSave ? request->GetLoadedSave() : std::string();
    request->Destroy();
    CloudSave_Controller* controller = CloudSave_Controller::Instance();
    if (!ok) {
        if (isAutoLogin) controller->On_LoginScreen_FailedAutoLogin();
        return;
    }
    ClearInfoMessage();
    Session::logged_email = email;
    Session::logged_password = password;
    if (!isAutoLogin) {
        Store::SetString(Store::emailKey, email);
        Store::SetString(Store::passwordKey, password);
        Store::Save();
    }
    if (digestMismatch) {
        // The cloud copy does not match its digest: neither save is replaced, and the
        // player is told (the account menu shows both).
        controller->OnCloudSaveDamaged();
    } else if (haveSave) {
        if (LocalSaveHasCloudOwner() && cloudSave.empty()) {
            controller->OnReceivedCloudSave(this, "", false);
            controller->ShowMessageScreen(TranslateText("tCloudMessageDeleteLocalSaveOnRegister"), true, true, nullptr,
                                          [this](bool ok2) { DeleteSaveOnLoginToEmptyCallback(ok2); });
            return;
        }
        controller->OnReceivedCloudSave(this, cloudSave, true);
    }
    controller->On_LoginScreen_LoggedIn();
}
