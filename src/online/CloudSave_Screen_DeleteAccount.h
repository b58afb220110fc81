#pragma once
// Deleting the account, confirmed by its password; once the service has deleted it the
// controller forgets the login and says so.
#include "online/CloudSave_Screen.h"

class CloudSave_Checkbox;
class MUI_InputText;

class CloudSave_Screen_DeleteAccount : public CloudSave_Screen {
public:
    void ActivateScreen() override;
    void OnEndCoroutine(CloudSave_ServerCoroutine* coroutine) override;

    void OnClickDelete();
    void OnSwitchShowPassword(bool shown);
    void OnClickBack();

    Ref<MUI_InputText> passwordField;
    Ref<CloudSave_Checkbox> toggleShowPassword;

    static void Describe(TypeBuilder<CloudSave_Screen_DeleteAccount>& type);
};
