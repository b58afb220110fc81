#pragma once
// The account settings of the cloud scene: the newsletter consent (sent at once when the
// box is switched) and the ways to the password, reset, deletion and redeem-code screens.
#include "online/CloudSave_Screen.h"

class CloudSave_Checkbox;

class CloudSave_Screen_Settings : public CloudSave_Screen {
public:
    void ActivateScreen() override;
    void OnEndCoroutine(CloudSave_ServerCoroutine* coroutine) override;

    // The box switched: the session's consent follows at once and the service is told; a
    // failed request leaves the consent as the player set it.
    void OnSwitchNewsletter(bool signedUp);
    void OnClickBack();
    void OnClickChangePassword();
    void OnClickResetPassword();
    void OnClickDeleteAccount();
    void OnClickRedeemCode();

    Ref<CloudSave_Checkbox> newsletterToggle;

    static void Describe(TypeBuilder<CloudSave_Screen_Settings>& type);
};
