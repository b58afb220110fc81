#pragma once
// Changing the account's password: the old one, the new one twice; the new password is
// checked before it is sent, and on success it becomes the session's and the stored one.
#include <string>

#include "online/CloudSave_Screen.h"

class CloudSave_Checkbox;
class MUI_InputText;

class CloudSave_Screen_ChangePassword : public CloudSave_Screen {
public:
    void ActivateScreen() override;
    void OnEndCoroutine(CloudSave_ServerCoroutine* coroutine) override;

    void OnClickChangePassword();
    void OnSwitchShowOldPassword(bool shown) { ShowPasswords(shown); }
    void OnSwitchShowNewPassword(bool shown) { ShowPasswords(shown); }
    void OnSwitchShowRepeatPassword(bool shown) { ShowPasswords(shown); }
    void OnClickBack();

    Ref<TextMesh> emailText;
    Ref<MUI_InputText> oldPasswordField;
    Ref<MUI_InputText> newPasswordField;
    Ref<MUI_InputText> repeatNewPasswordField;
    Ref<CloudSave_Checkbox> toggleShowOldPassword;
    Ref<CloudSave_Checkbox> toggleShowNewPassword;
    Ref<CloudSave_Checkbox> toggleShowRepeatPassword;

    std::string newPassword;
    bool passwordChanged = false;

    static void Describe(TypeBuilder<CloudSave_Screen_ChangePassword>& type);

private:
    void ShowPasswords(bool shown);
};
