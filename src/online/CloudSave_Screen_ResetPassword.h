#pragma once
// Asking the service to mail a new password to an account's e-mail address; reached from
// the login screen and from the settings, and Back returns to where it came from.
#include <string>

#include "online/CloudSave_Screen.h"

class MUI_InputText;

class CloudSave_Screen_ResetPassword : public CloudSave_Screen {
public:
    void ActivateScreen() override;
    void OnEndCoroutine(CloudSave_ServerCoroutine* coroutine) override;

    void Init(bool backToSettings_) { backToSettings = backToSettings_; }
    void OnClickResetPassword();
    void OnClickBack();

    Ref<MUI_InputText> emailField;

    std::string email;
    bool passwordSend = false;
    bool backToSettings = false;

    static void Describe(TypeBuilder<CloudSave_Screen_ResetPassword>& type);
};
