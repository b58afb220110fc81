/*
 * Connects the settings buttons to their screens and keeps the newsletter box, the session's
 * consent and the service in step. The session value CloudSave_UserSession::newsletter_agree is
 * the reference: the box is filled from it on activation and put back to it when a switch is
 * refused. OnSwitchNewsletter changes that value first and then starts the request, whose end
 * merely releases it.
 */
#include "online/CloudSave_Screen_Settings.h"

#include "online/CloudSave_Checkbox.h"
#include "online/CloudSave_Controller.h"
#include "online/CloudSave_Screen_ChangePassword.h"
#include "online/CloudSave_Screen_DeleteAccount.h"
#include "online/CloudSave_Screen_Menu.h"
#include "online/CloudSave_Screen_RedeemCode.h"
#include "online/CloudSave_ServerCoroutine_SetNewsletter.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/TypeBuilder.h"

void CloudSave_Screen_Settings::Describe(TypeBuilder<CloudSave_Screen_Settings>& type) {
    type.Field("newsletterToggle", &CloudSave_Screen_Settings::newsletterToggle)
        .Message("OnSwitchNewsletter", &CloudSave_Screen_Settings::OnSwitchNewsletter)
        .Message("OnClickBack", &CloudSave_Screen_Settings::OnClickBack)
        .Message("OnClickChangePassword", &CloudSave_Screen_Settings::OnClickChangePassword)
        .Message("OnClickResetPassword", &CloudSave_Screen_Settings::OnClickResetPassword)
        .Message("OnClickDeleteAccount", &CloudSave_Screen_Settings::OnClickDeleteAccount)
        .Message("OnClickRedeemCode", &CloudSave_Screen_Settings::OnClickRedeemCode);
}
REGISTER_COMPONENT(CloudSave_Screen_Settings, CloudSave_Screen)

void CloudSave_Screen_Settings::ActivateScreen() {
    CloudSave_Screen::ActivateScreen();
    ClearInfoMessage();
    if (newsletterToggle) newsletterToggle->SetIsChecked(CloudSave_UserSession::newsletter_agree);
}

void CloudSave_Screen_Settings::OnSwitchNewsletter(bool signedUp) {
    // A switch during a running request is refused. For example, with consent false and a request
    // under way, ticking the box sets it back to false, and neither the session nor the service
    // hears of it.
    if (runningCoroutine) {
        if (newsletterToggle) newsletterToggle->SetIsChecked(CloudSave_UserSession::newsletter_agree);
        return;
    }
    // Set before the request is made, so the choice also holds in the session when StartRequest
    // returns none.
    CloudSave_UserSession::newsletter_agree = signedUp;
    auto* request = static_cast<CloudSave_ServerCoroutine_SetNewsletter*>(
        StartRequest(CloudSave_ServerCoroutine::CoroutineType::SetNewsletter));
    if (!request) return;
    request->InitParams(signedUp);
    RunRequest(request);
}

void CloudSave_Screen_Settings::OnEndCoroutine(CloudSave_ServerCoroutine* coroutine) {
    // The result is not read, as the consent was already stored; dropping the request lets the
    // next switch through the check on runningCoroutine.
    if (IsRunningRequest(coroutine)) DropRequest();
}

void CloudSave_Screen_Settings::OnClickBack() {
    CloudSave_Controller* controller = CloudSave_Controller::Instance();
    controller->ShowScreen(controller->menuScreen.get());
}

void CloudSave_Screen_Settings::OnClickChangePassword() {
    CloudSave_Controller* controller = CloudSave_Controller::Instance();
    controller->ShowScreen(controller->changePasswordScreen.get());
}

void CloudSave_Screen_Settings::OnClickResetPassword() {
    // Unlike the neighbouring buttons, this one calls a controller method instead of naming a
    // screen to ShowScreen, so the details of the change belong to the controller.
    CloudSave_Controller::Instance()->On_SettingsScreen_ResetPassword();
}

void CloudSave_Screen_Settings::OnClickDeleteAccount() {
    CloudSave_Controller* controller = CloudSave_Controller::Instance();
    controller->ShowScreen(controller->deleteAccountScreen.get());
}

void CloudSave_Screen_Settings::OnClickRedeemCode() {
    CloudSave_Controller* controller = CloudSave_Controller::Instance();
    controller->ShowScreen(controller->redeemCodeScreen.get());
}
