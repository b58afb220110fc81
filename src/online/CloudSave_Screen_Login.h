#pragma once
// The login and registration screen of the cloud scene, twice: the manual login screen
// (e-mail, password, for a registration the repeated password and the newsletter box)
// and the automatic one without a login button, which logs in with the stored login as
// soon as it is shown. A registration goes on through the terms-of-use screen.
#include <string>

#include "online/CloudSave_Screen.h"

class CloudSave_Checkbox;
class CloudSave_ServerCoroutine_Login;
class MUI_InputText;

class CloudSave_Screen_Login : public CloudSave_Screen {
public:
    enum class Mode : int32_t { Register = 0, Login = 1 };

    void Awake() override;
    void ActivateScreen() override;
    void OnEndCoroutine(CloudSave_ServerCoroutine* coroutine) override;

    void OnClickSwitchRegister();
    void OnClickSwitchLogin();
    void OnClickLogin() { OnLogin(false); }
    void OnSwitchShowPassword1(bool shown) { ShowPasswords(shown); }
    void OnSwitchShowPassword2(bool shown) { ShowPasswords(shown); }
    void OnClickResetPassword();
    void OnClickShowInfo();
    void OnClickBack();
    // Checks what was typed and logs in, or (registration) asks to delete a local save of
    // another cloud account first and then shows the terms of use.
    void OnLogin(bool confirmDeleteSaveOnRegister);
    void DeleteSaveOnRegisterCallback(bool ok);
    void DeleteSaveOnLoginToEmptyCallback(bool ok);
    // Back from the terms of use: the registration form filled in again.
    void OnBackFromTermsOfUse(const std::string& email, const std::string& password, bool newsletter);
    // The same, then the result of the registration the terms-of-use screen sent.
    void OnBackFromTermsOfUseLogin(const std::string& email, const std::string& password, bool newsletter,
                                   CloudSave_ServerCoroutine_Login* request);
    bool IsAutoLogin() const { return isAutoLogin; }

    Ref<CloudSave_Checkbox> switchLoginButtonCheckbox;
    Ref<CloudSave_Checkbox> switchRegisterButtonCheckbox;
    Ref<TextMesh> loginButtonText;
    Ref<MUI_InputText> emailField;
    Ref<MUI_InputText> passwordField;
    Ref<MUI_InputText> repeatPasswordField;
    Ref<CloudSave_Checkbox> toggleShowPassword1;
    Ref<CloudSave_Checkbox> toggleShowPassword2;
    Ref<CloudSave_Checkbox> newsletterToggle;
    Ref<GameObject> newsletterInfoButton;

    bool isAutoLogin = false;
    Mode mode = Mode::Register;
    std::string email;
    std::string password;
    std::string confirmRegisterEmail;
    std::string confirmRegisterPassword;
    bool confirmNewsletter = false;
    // The next activation comes back from a registration and keeps the session.
    bool backFromTermsOfUse = false;

    static void Describe(TypeBuilder<CloudSave_Screen_Login>& type);

private:
    void UpdateModeFields();
    void ShowPasswords(bool shown);
    void FillRegisterForm(const std::string& email, const std::string& password, bool newsletter);
    // What a login or registration brought: the session, the stored login and the cloud save.
    void OnLoginEnded(CloudSave_ServerCoroutine_Login* request, bool fromTermsOfUse);
};
