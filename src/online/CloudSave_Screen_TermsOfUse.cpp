/*
 * Holds a registration between the login form and its sending. Init receives the form's values;
 * OnClickNo returns them unsent, while OnClickYes sends them and OnEndCoroutine passes the
 * finished request to the login screen, which takes over from there. Messages arriving meanwhile
 * are stored in the infoMsg fields instead of being shown, because the player sees them only after
 * the change of screen.
 */
#include "online/CloudSave_Screen_TermsOfUse.h"

#include "online/CloudSave_Controller.h"
#include "online/CloudSave_Screen_Login.h"
#include "online/CloudSave_ServerCoroutine_Login.h"
#include "platform/core/TypeBuilder.h"

void CloudSave_Screen_TermsOfUse::Describe(TypeBuilder<CloudSave_Screen_TermsOfUse>& type) {
    type.Message("OnClickYes", &CloudSave_Screen_TermsOfUse::OnClickYes)
        .Message("OnClickNo", &CloudSave_Screen_TermsOfUse::OnClickNo);
}
REGISTER_COMPONENT(CloudSave_Screen_TermsOfUse, CloudSave_Screen)

void CloudSave_Screen_TermsOfUse::Init(const std::string& email_, const std::string& password_, bool newsletter_) {
    email = email_;
    password = password_;
    newsletter = newsletter_;
}

// Only the latest message is kept: an error replaces the earlier "tCloudInformationSend". Clearing
// infoMsg2 marks this as the one-part form, which OnEndCoroutine uses to choose the matching
// overload.
void CloudSave_Screen_TermsOfUse::InfoMessage(const std::string& strMsg, bool warning) {
    infoMsg1 = strMsg;
    infoMsg2.clear();
    infoMsgWarning = warning;
}

void CloudSave_Screen_TermsOfUse::InfoMessage(const std::string& strMsg1, const std::string& strMsg2, bool warning) {
    infoMsg1 = strMsg1;
    infoMsg2 = strMsg2;
    infoMsgWarning = warning;
}

void CloudSave_Screen_TermsOfUse::OnClickYes() {
    auto* login = static_cast<CloudSave_ServerCoroutine_Login*>(StartRequest(CloudSave_ServerCoroutine::CoroutineType::Login));
    if (!login) return;
    login->InitParams(true, email, password, newsletter, "");
    RunRequest(login);
}

void CloudSave_Screen_TermsOfUse::OnClickNo() {
    CloudSave_Controller* controller = CloudSave_Controller::Instance();
    // The screen is changed first and the form refilled after, so the values are put in once the
    // login screen is showing.
    controller->ShowScreen(controller->loginScreen.get());
    if (controller->loginScreen) controller->loginScreen->OnBackFromTermsOfUse(email, password, newsletter);
}

void CloudSave_Screen_TermsOfUse::OnEndCoroutine(CloudSave_ServerCoroutine* coroutine) {
    if (!IsRunningRequest(coroutine)) return;
    auto* request = static_cast<CloudSave_ServerCoroutine_Login*>(coroutine);
    // The request is handed on; leaving this screen must not destroy it first.
    runningCoroutine = nullptr;
    CloudSave_Controller* controller = CloudSave_Controller::Instance();
    CloudSave_Screen_Login* login = controller->loginScreen.get();
    // Set before ShowScreen, so the login screen can already see during its activation that it is
    // being returned to.
    if (login) login->backFromTermsOfUse = true;
    controller->ShowScreen(login);
    // With no login screen to take the request, it is destroyed here, since runningCoroutine no
    // longer refers to it.
    if (!login) {
        request->Destroy();
        return;
    }
    // Passed on only after ShowScreen, because a screen's activation may clear its info line, as
    // others here do.
    if (!infoMsg1.empty()) {
        if (infoMsg2.empty()) login->InfoMessage(infoMsg1, infoMsgWarning);
        else login->InfoMessage(infoMsg1, infoMsg2, infoMsgWarning);
        infoMsg1.clear();
        infoMsg2.clear();
    }
    // From here the login screen is responsible for the request, including its results and its
    // release.
    login->OnBackFromTermsOfUseLogin(email, password, newsletter, request);
}
